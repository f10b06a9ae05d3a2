/*
 * Holds a node's placement, appearance, identity and child list. Additions pass canAdopt and then
 * the virtual insertChild, which takes one reference on the child; removals end in detachChild,
 * which gives that reference back through autorelease. Changes to the list or to a z-order only
 * mark it unsorted, and the next getChildren call sorts it. Normalized positions and displayed
 * opacity are likewise worked out when read, so a change in the parent needs no notification
 * downwards.
 */
#include "engine/node.hpp"

#include "engine/action_manager.hpp"
#include "engine/director.hpp"
#include "engine/event_dispatcher.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {

// One counter serves every node and never hands out the same number twice, so two siblings cannot
// tie in sortChildren.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() {
    return make<Node>();
}

Node::Node() : Node(Vec2(0, 0)) {}

Node::Node(const Vec2& defaultAnchor) : anchorPoint_(defaultAnchor) {}

Node::~Node() {
    // Normally cleanup() has dropped these already; a node that never ran may still hold some.
    if (Director* director = Director::peekInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : children_) {
        // A child held elsewhere outlives this node, so its back pointer is cleared before the
        // list's reference goes.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

std::string Node::getTypeName() const {
    return "Node";
}

std::string Node::getDumpDetail() const {
    return {};
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    usesNormalizedPosition_ = false;
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}

// Reads the resolved position, so a normalized node is pinned where it stands: at fraction (0.5,
// 0.5) in a 200 x 100 parent, setPositionX(10) stores (10, 50), and the node no longer follows the
// parent's size.
void Node::setPositionX(float x) {
    setPosition(Vec2(x, getPosition().y));
}

void Node::setPositionY(float y) {
    setPosition(Vec2(getPosition().x, y));
}

Vec2 Node::getPosition() const {
    if (!usesNormalizedPosition_) return position_;
    // Without a parent there is no size to take a fraction of, so a normalized node reports (0, 0)
    // until it is added.
    const Size parentSize = parent_ ? parent_->getContentSize() : Size();
    return {normalizedPosition_.x * parentSize.width, normalizedPosition_.y * parentSize.height};
}

float Node::getPositionX() const {
    return getPosition().x;
}

float Node::getPositionY() const {
    return getPosition().y;
}

void Node::setNormalizedPosition(const Vec2& fraction) {
    normalizedPosition_ = fraction;
    usesNormalizedPosition_ = true;
}

const Vec2& Node::getNormalizedPosition() const {
    return normalizedPosition_;
}

bool Node::isUsingNormalizedPosition() const {
    return usesNormalizedPosition_;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

const Vec2& Node::getAnchorPoint() const {
    return anchorPoint_;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

bool Node::isIgnoreAnchorPointForPosition() const {
    return ignoreAnchorPointForPosition_;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

const Size& Node::getContentSize() const {
    return contentSize_;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

float Node::getScale() const {
    return scaleX_;
}

float Node::getScaleX() const {
    return scaleX_;
}

float Node::getScaleY() const {
    return scaleY_;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

float Node::getRotation() const {
    return rotation_;
}

void Node::setFlippedX(bool flipped) {
    flippedX_ = flipped;
}

void Node::setFlippedY(bool flipped) {
    flippedY_ = flipped;
}

bool Node::isFlippedX() const {
    return flippedX_;
}

bool Node::isFlippedY() const {
    return flippedY_;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisible() const {
    return visible_;
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

std::uint8_t Node::getOpacity() const {
    return opacity_;
}

// Recurses upwards and stops at the first parent that does not cascade. The division rounds down:
// 128 under a cascading parent displayed at 128 gives 16384 / 255 = 64.
std::uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return std::uint8_t(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
}

bool Node::isCascadeOpacityEnabled() const {
    return cascadeOpacity_;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

const Color3B& Node::getColor() const {
    return color_;
}

void Node::setTag(int tag) {
    tag_ = tag;
}

int Node::getTag() const {
    return tag_;
}

void Node::setName(const std::string& name) {
    name_ = name;
}

const std::string& Node::getName() const {
    return name_;
}

void Node::setLocalZOrder(int localZOrder) {
    // Setting the same value must not take a new arrival number, or the node would jump behind its
    // equals in the order. A real change does take one, which places it last among siblings with
    // the new z-order.
    if (localZOrder == localZOrder_) return;
    localZOrder_ = localZOrder;
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->childrenNeedSort_ = true;
}

int Node::getLocalZOrder() const {
    return localZOrder_;
}

bool Node::canAdopt(const Node* child) const {
    if (!child) {
        spdlog::error("addChild: child is null");
        return false;
    }
    if (child->parent_) {
        spdlog::error("addChild: child already has a parent");
        return false;
    }
    // The child has no parent at this point, so a cycle can only arise if it is this node or the
    // root of the tree this node sits in. The walk starts at this node to catch both.
    for (const Node* node = this; node; node = node->parent_) {
        if (node == child) {
            spdlog::error("addChild: a node cannot contain itself");
            return false;
        }
    }
    return true;
}

void Node::addChild(Node* child) {
    if (canAdopt(child)) insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) insertChild(child, localZOrder);
}

// The tag is set only after the checks, so a refused child keeps its old one. The name overload
// follows the same order.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) return;
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    // Written directly rather than through setLocalZOrder, which would return early on an equal
    // value; every insertion needs a fresh arrival number, even when the z-order is unchanged.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenNeedSort_ = true;
    // Comes last because onEnter may run code that looks up the parent or changes the list, and by
    // now both are in place. If this node is not running, the child enters later with it.
    if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child exits and is cleaned up while still attached, so its handlers can reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have run code that already took the child away.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Erasing keeps the remaining children in order, so no new sort is requested.
    children_.erase(it);
    child->parent_ = nullptr;
    // Gives up the reference taken in insertChild, but later, since the call may come from one of
    // the child's own callbacks.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    // Ignoring null lets the tag and name variants pass on a failed lookup unchecked. A child of
    // another node is left alone too.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

// Walks a copy, since each detach alters children_ and may run callbacks. The parent check skips a
// child that such a callback has already moved or removed; new children added meanwhile are not in
// the copy and stay.
void Node::removeAllChildren(bool cleanup) {
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getParent() const {
    return parent_;
}

// Const because reading the children triggers it; the list and its flag are mutable for that
// reason. Children added with z-orders 0, -1, 0 come out as second, first, third.
void Node::sortChildren() const {
    if (!childrenNeedSort_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

// Returns the live list, not a copy: adding or removing a child invalidates iterators into it, so
// loops that run callbacks use childrenSnapshot instead.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    const std::vector<Node*>& children = getChildren();
    return {children.begin(), children.end()};
}

std::size_t Node::getChildrenCount() const {
    return children_.size();
}

// Children that were never tagged hold kInvalidTag, so searching for that value finds the first
// untagged child rather than nothing.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : getChildren())
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

}  // namespace engine
