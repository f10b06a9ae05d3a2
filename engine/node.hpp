#pragma once

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/scheduler.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class RenderContext;
class Touch;

// The scene-graph element. Coordinates are design units with y up; a node's own space has its
// origin at the bottom-left corner of its content rectangle.
//
// Placement: the anchor point (a fraction of the content size) is the point that sits on the
// position and the pivot of scale and rotation. Rotation is in degrees, clockwise. A node that
// ignores the anchor for its position (layers, scenes) puts its origin on the position and still
// pivots about the anchor. Flips are picture flags for the drawing of widgets; they do not
// change the transform of children.
//
// Running: a node runs while it is in the running scene. Its scheduled callbacks, actions and
// event listeners stay paused until it enters and are dropped when it is cleaned up (removed with
// cleanup). A removed child is released at the end of the frame, so a node may remove itself, or
// be removed, from inside any of its own callbacks.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();

    // For tree dumps: the class name, and what tells two nodes of that class apart (a label's
    // text, a sprite's picture); empty for a plain node.
    virtual std::string getTypeName() const;
    virtual std::string getDumpDetail() const;

    // Placement
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    // With a normalized position this follows the parent's current content size.
    Vec2 getPosition() const;
    float getPositionX() const;
    float getPositionY() const;
    // A fraction of the parent's content size; replaced by the next setPosition.
    void setNormalizedPosition(const Vec2& fraction);
    const Vec2& getNormalizedPosition() const;
    bool isUsingNormalizedPosition() const;
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const;
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const;
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale when both are equal.
    float getScale() const;
    float getScaleX() const;
    float getScaleY() const;
    void setRotation(float degrees);
    float getRotation() const;
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const;
    bool isFlippedY() const;

    // Appearance
    virtual void setVisible(bool visible);
    bool isVisible() const;
    // This node and every ancestor visible: what widgets ask before accepting a touch.
    bool isVisibleInHierarchy() const;
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const;
    // The opacity drawn: the own one scaled by the parent's displayed opacity when the parent cascades.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const;

    // Identity
    void setTag(int tag);
    int getTag() const;
    void setName(const std::string& name);
    const std::string& getName() const;

    // Tree. Children are kept in drawing order: by local z-order, equal z-orders in the order they
    // were added (or last given a new z-order).
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const;
    // Keeps the child's own z-order, tag and name.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    // The first child in child order with this tag or name, or null.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Depth-first pre-order from this node itself, children in child order.
    Node* findByName(const std::string& name);

    // Geometry
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // NaN coordinates when the node is squashed to nothing (a zero scale).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // Whether the world point lies on the content rectangle (edges included).
    bool hitTest(const Vec2& worldPoint) const;

    // Life cycle
    bool isRunning() const;
    virtual void onEnter();
    virtual void onExit();
    // Drops the scheduled callbacks, actions and event listeners of this node and its children.
    virtual void cleanup();

    // Schedules (see Scheduler for the timing rules)
    virtual void update(float dt);
    // Calls update() every frame at the node priority 0.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SchedulerFunc callback, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions. runAction starts the action at once (it captures its start values then) and
    // returns it; null, or an action that already runs, is refused with an error.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Drawing. visit() draws a visible node and its children in child order: negative z-orders
    // first, then the node itself, then the rest. A plain node draws nothing.
    virtual void visit(RenderContext& context, const Transform& parentToWorld);
    virtual void draw(RenderContext& context, const Transform& nodeToWorld);

protected:
    // For widgets whose anchor point defaults elsewhere (sprites and labels use the centre).
    explicit Node(const Vec2& defaultAnchor);
    ~Node() override;

    // Where every addChild overload lands once the child has passed its checks (not null, no
    // parent, not an ancestor); containers such as scroll views override it to hold children
    // somewhere else.
    virtual void insertChild(Node* child, int localZOrder);

private:
    bool canAdopt(const Node* child) const;
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;
    void setRunning(bool running);
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_ = kColorWhite;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;
    bool running_ = false;
};

}  // namespace engine
