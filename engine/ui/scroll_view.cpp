/*
 * Keeps a view and the inner container that carries its children in step: sizes, positions, child
 * management, clipping and the listener's lifetime. Calls about children are forwarded to the
 * container, and the container reports removals back to the view. Every size change runs through
 * resize, which restores the content's place relative to the top and clamps it. The container is
 * made in init, so nearly everything here needs init to have succeeded first.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/render/render_context.hpp"
#include "engine/ui/clipped_visit.hpp"

namespace engine {

// Tells its scroll view when a child leaves, however it was removed, so views that arrange
// their children can let go of it.
class ScrollView::InnerContainer : public Node {
public:
    std::string getTypeName() const override { return "InnerContainer"; }

    void removeChild(Node* child, bool cleanup) override {
        // Read before the removal, which ends the parent link and may release the child.
        const bool mine = child && child->getParent() == this;
        Node::removeChild(child, cleanup);
        if (mine) notifyOwner();
    }

    void removeAllChildren(bool cleanup) override {
        Node::removeAllChildren(cleanup);
        notifyOwner();
    }

private:
    void notifyOwner() {
        // The cast gives null when the container has no parent, and then nobody is told.
        if (auto* owner = dynamic_cast<ScrollView*>(getParent())) owner->contentChildRemoved();
    }
};

ScrollView::ScrollView() {
    EventListenerTouchOneByOne& listener = listener_.get();
    listener.setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further. The result of
    // followDrag is dropped below because no widget's press needs cancelling on this path.
    listener.onTouchBegan = [this](Touch* touch, Event*) { return ownTouchBegan(*touch); };
    listener.onTouchMoved = [this](Touch* touch, Event*) { followDrag(*touch); };
    listener.onTouchEnded = [this](Touch* touch, Event*) { endDrag(*touch); };
    listener.onTouchCancelled = [this](Touch* touch, Event*) { endDrag(*touch); };
}

ScrollView* ScrollView::create() {
    return make<ScrollView>();
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    container_ = make<InnerContainer>();
    if (!container_) return false;
    // Calls the base version by name: the override in this class would add the container to
    // itself.
    Node::insertChild(container_.get(), 0);
    return true;
}

std::string ScrollView::getTypeName() const {
    return "ScrollView";
}

std::string ScrollView::getDumpDetail() const {
    const Size& inner = getInnerContainerSize();
    return fmt::format("{} inner={:g}x{:g}", direction_ == Direction::Vertical ? "vertical" : "horizontal",
                       inner.width, inner.height);
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    relayout();
}

void ScrollView::setContentSize(const Size& size) {
    // The sizes are settled before relayout, so a subclass arranges its children against the new
    // view size.
    resize(size, getInnerContainerSize());
    relayout();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    resize(getContentSize(), size);
}

// Keeps the distance between the content's upper edge and the view's. For a view 1000 high,
// content 4000 high at y = -1500 reaches 1500 above the view; grown to 5000 it moves to 1000 -
// 5000 + 1500 = -2500.
void ScrollView::resize(const Size& view, const Size& inner) {
    const Vec2 position = getInnerContainerPosition();
    // Measured before either size changes, and negative while content extends above the view.
    const float gapBelowTop = getContentSize().height - (position.y + getInnerContainerSize().height);
    Node::setContentSize(view);
    const Size covering(std::max(inner.width, view.width), std::max(inner.height, view.height));
    container_->setContentSize(covering);
    // Comes last because the clamping reads both new sizes.
    setInnerContainerPosition(Vec2(position.x, view.height - covering.height - gapBelowTop));
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::lowestPosition() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    return {view.width - inner.width, view.height - inner.height};
}

// std::clamp needs its lower bound not to exceed the upper one. That holds because resize never
// lets the container be smaller than the view, so the lowest position is at most zero.
Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 lowest = lowestPosition();
    return {std::clamp(position.x, lowest.x, 0.0f), std::clamp(position.y, lowest.y, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    placeContent(clampToRange(position));
}

// Does not clamp, so a bouncing drag can hold the content past its ends.
void ScrollView::placeContent(const Vec2& position) {
    container_->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return container_->getPosition();
}

void ScrollView::insertChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Goes through the container's own override, so contentChildRemoved runs for removals asked of
    // the view as well.
    container_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    container_->removeAllChildren(cleanup);
}

Node* ScrollView::getChildByTag(int tag) const {
    return container_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return container_->getChildByName(name);
}

bool ScrollView::adoptIntoContainer(Node* node) {
    if (!node || node->getParent()) {
        spdlog::error("{}: the node is null or already has a parent", getTypeName());
        return false;
    }
    container_->addChild(node);
    // The parent is read back to learn whether the container took the node.
    return node->getParent() == container_.get();
}

bool ScrollView::dropDetached(std::vector<RefPtr<Node>>& nodes) const {
    // The pointers in the list keep removed nodes alive, so their parent can still be asked for.
    // Entries must not be null.
    return std::erase_if(nodes, [this](const RefPtr<Node>& node) { return node->getParent() != container_.get(); }) > 0;
}

// Works for any anchor by moving the node as far as its box is off. A centre-anchored 1080 x 800
// node at (0, 0) has its box at (-540, -400); to start the box at (1080, 0) it goes to (1620,
// 400).
void ScrollView::placeBoxAt(Node& node, const Vec2& origin) {
    node.setPosition(node.getPosition() + (origin - node.getBoundingBox().origin));
}

bool ScrollView::clipContains(const Vec2& worldPoint) const {
    return !clippingEnabled_ || hitTest(worldPoint);
}

void ScrollView::visit(RenderContext& context, const Transform& parentToWorld) {
    if (!isVisible()) return;
    if (!clippingEnabled_) return Node::visit(context, parentToWorld);
    // The clip is the view's own rectangle carried into world space, so it follows the transforms
    // of the view and its ancestors.
    visitInsideClip(*this, context, parentToWorld, Quad::of(parentToWorld * getNodeToParentTransform(), getContentSize()));
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (touchEnabled_) listener_.attach(*this);
}

void ScrollView::cleanup() {
    Node::cleanup();
    listener_.forget();
    // A drag left over here would make ownTouchBegan turn down every later touch.
    drag_.reset();
}

}  // namespace engine
