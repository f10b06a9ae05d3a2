#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/ref.hpp"
#include "engine/widgets/clip_region.hpp"
#include "engine/widgets/node_touch_listener.hpp"
#include "engine/widgets/touch_interceptor.hpp"

namespace engine {

// A window (its content size, the view size) onto a larger inner container that the finger
// drags along one direction. Children added to the view live in the inner container (the
// view's only child of its own, all that getChildren lists), whose origin sits at the inner
// position: (0, 0) shows its bottom-left corner, (view - inner) its top-left. The inner
// container is never smaller than the view, and a new view shows the top.
//
// Touches: a finger that goes down on the view, or on a widget inside it, becomes a drag once
// it has moved more than kDragThreshold along the direction; the widget's press is then
// cancelled, so scrolling never activates a button. Without bounce the content stops at its
// ends; with bounce it follows the finger past them at half speed and springs back on release.
// Anchored at its bottom-left corner; clips what it holds to the view unless told otherwise.
class ScrollView : public Node, public ClipRegion, public TouchInterceptor {
public:
    enum class Direction { Vertical, Horizontal };

    static constexpr float kDragThreshold = 20;
    static constexpr float kOverscrollResistance = 0.5f;
    static constexpr float kBounceBackSeconds = 0.3f;

    ScrollView();
    static ScrollView* create();
    bool init() override;

    std::string getTypeName() const override;
    // The direction and the inner size.
    std::string getDumpDetail() const override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // The view size; the inner container grows to cover it, keeping what shows at the top.
    void setContentSize(const Size& size) override;
    // At least the view size in each direction; what shows at the top stays there.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    // Kept between (view - inner) and (0, 0), so the content always covers the view.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    // Moves the content over `duration` seconds (at once when not positive): vertically 0 % is
    // the top and 100 % the bottom, horizontally 0 % the left end and 100 % the right end.
    // Attenuated scrolls slow down towards the end, the others keep a constant speed. A touch
    // on the view stops them.
    void scrollToPercentVertical(float percent, float duration, bool attenuated);
    void scrollToPercentHorizontal(float percent, float duration, bool attenuated);
    void scrollToTop(float duration, bool attenuated);
    void scrollToBottom(float duration, bool attenuated);

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // Off: the finger neither drags the view nor is swallowed by it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // These act on the inner container's children.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    bool clipContains(const Vec2& worldPoint) const override;
    void interceptTouch(TouchPhase phase, Widget& widget, const Touch& touch) override;
    void visit(RenderContext& context, const Transform& parentToWorld) override;
    void onEnter() override;
    void cleanup() override;

protected:
    void insertChild(Node* child, int localZOrder) override;

    // Subclasses that arrange their children: after the view size or the direction changed,
    // and after a child left the inner container.
    virtual void relayout() {}
    virtual void contentChildRemoved() {}
    // The finger lifted; `dragged` is how far it moved along the direction while it scrolled
    // (zero when it never did). The view springs back into range.
    virtual void dragReleased(const Vec2& dragged);

    void autoScrollTo(const Vec2& position, float duration, bool attenuated);
    void stopAutoScroll();
    bool isDragging() const { return drag_.has_value(); }
    // Adds the node to the inner container; false, with an error logged, for null, a node that
    // already has a parent, or one the container cannot hold (an ancestor of the view).
    bool adoptIntoContainer(Node* node);
    // Drops the nodes that are no longer in the inner container; true when there were any.
    bool dropDetached(std::vector<RefPtr<Node>>& nodes) const;
    // Shifts the node so that its bounding box starts at `origin` of its parent.
    static void placeBoxAt(Node& node, const Vec2& origin);

private:
    class InnerContainer;
    struct Drag {
        int touchId = 0;
        Vec2 start;
        Vec2 last;
        bool scrolling = false;
    };

    void resize(const Size& view, const Size& inner);
    Vec2 lowestPosition() const;
    Vec2 clampToRange(const Vec2& position) const;
    void placeContent(const Vec2& position);
    Vec2 alongDirection(const Vec2& vector) const;

    bool ownTouchBegan(const Touch& touch);
    void startDrag(const Touch& touch);
    bool followDrag(const Touch& touch);
    void endDrag(const Touch& touch);
    bool isDragOf(const Touch& touch) const { return drag_ && drag_->touchId == touch.getId(); }
    float dragAxis(float position, float delta, float lowest) const;

    RefPtr<Node> container_;
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool touchEnabled_ = true;
    bool clippingEnabled_ = true;
    NodeTouchListener listener_;
    std::optional<Drag> drag_;
};

}  // namespace engine
