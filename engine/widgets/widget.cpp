/*
 * Turns the touch listener's callbacks into the phases a widget's handler hears. Each phase goes
 * to the intercepting ancestors first and then, unless one of them cancelled the touch, to the
 * handler. Three flags carry a touch from its beginning to its end: tracking_ while it lasts,
 * cancelled_ once the handler has been told it is over, pressed_ while it is down over the widget.
 * The listener is attached only when the widget is both running and touch-enabled, whichever comes
 * last.
 */
#include "engine/widgets/widget.hpp"

#include "engine/event.hpp"
#include "engine/widgets/clip_region.hpp"
#include "engine/widgets/touch_interceptor.hpp"

namespace engine {

Widget::Widget() : Widget(Vec2(0.5f, 0.5f)) {}

Widget::Widget(const Vec2& defaultAnchor) : Node(defaultAnchor) {
    EventListenerTouchOneByOne& listener = listener_.get();
    listener.setSwallowTouches(true);
    listener.onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(*touch); };
    listener.onTouchMoved = [this](Touch* touch, Event*) { touchMoved(*touch); };
    listener.onTouchEnded = [this](Touch* touch, Event*) { touchEnded(*touch); };
    listener.onTouchCancelled = [this](Touch* touch, Event*) { touchCancelled(*touch); };
}

Widget* Widget::create() {
    return make<Widget>();
}

std::string Widget::getTypeName() const {
    return "Widget";
}

void Widget::setTouchHandler(TouchHandler handler) {
    handler_ = std::move(handler);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        // Must come before resetTouch: with tracking_ cleared, cancelTouch would return without
        // telling the handler.
        cancelTouch();
        listener_.detach();
        resetTouch();
    } else if (isRunning()) {
        listener_.attach(*this);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    listener_.get().setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return listener_.get().isSwallowTouches();
}

void Widget::cancelTouch() {
    // A touch is cancelled once at most. tracking_ stays set afterwards, so no new touch is
    // accepted until this one lifts.
    if (!tracking_ || cancelled_) return;
    RefPtr<Widget> keep(this);
    // The flags change before the handler runs, so it sees the widget unpressed and a nested
    // cancelTouch does nothing.
    cancelled_ = true;
    pressed_ = false;
    notify(TouchPhase::Cancelled);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) listener_.attach(*this);
}

void Widget::cleanup() {
    Node::cleanup();
    listener_.forget();
    // A touch in progress is dropped here without a Cancelled.
    resetTouch();
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return hitTest(worldPoint);
}

bool Widget::isOverWidget(const Vec2& worldPoint) const {
    return acceptsTouchAt(worldPoint) && isInsideClippingAncestors(*this, worldPoint);
}

bool Widget::touchBegan(const Touch& touch) {
    // A second finger is refused while the first is tracked.
    if (tracking_ || !enabled_ || !touchEnabled_ || !isVisibleInHierarchy()) return false;
    if (!isOverWidget(touch.getLocation())) return false;
    // The calls below may drop the last other reference to the widget; this one holds it until the
    // function returns.
    RefPtr<Widget> keep(this);
    // Set before forwarding, because an interceptor may call cancelTouch, which needs tracking_.
    tracking_ = true;
    cancelled_ = false;
    pressed_ = true;
    forwardToInterceptors(TouchPhase::Began, touch);
    if (!cancelled_) notify(TouchPhase::Began);
    // Still accepted when an interceptor has cancelled it, so tracking lasts until the finger
    // lifts.
    return true;
}

void Widget::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    forwardToInterceptors(TouchPhase::Moved, touch);
    if (cancelled_) return;
    // Sliding off releases the pressed look and sliding back restores it; the handler hears Moved
    // either way.
    pressed_ = isOverWidget(touch.getLocation());
    notify(TouchPhase::Moved);
}

void Widget::touchEnded(const Touch& touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    forwardToInterceptors(TouchPhase::Ended, touch);
    // Saved before resetTouch clears it. The reset comes before notify so that the handler finds
    // the touch already over.
    const bool wasCancelled = cancelled_;
    const bool released = enabled_ && isVisibleInHierarchy() && isOverWidget(touch.getLocation());
    resetTouch();
    if (!wasCancelled) notify(released ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::touchCancelled(const Touch& touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    forwardToInterceptors(TouchPhase::Cancelled, touch);
    const bool wasCancelled = cancelled_;
    resetTouch();
    if (!wasCancelled) notify(TouchPhase::Cancelled);
}

void Widget::notify(TouchPhase phase) {
    // A copy: the handler may replace itself or drop the widget.
    if (TouchHandler handler = handler_) handler(this, phase);
}

void Widget::forwardToInterceptors(TouchPhase phase, const Touch& touch) {
    // The ancestors are collected and held first, since an interceptor may change the tree during
    // the calls.
    std::vector<RefPtr<Node>> ancestors;
    for (Node* node = getParent(); node; node = node->getParent()) ancestors.emplace_back(node);
    for (const RefPtr<Node>& node : ancestors)
        if (auto* interceptor = dynamic_cast<TouchInterceptor*>(node.get())) interceptor->interceptTouch(phase, *this, touch);
}

void Widget::resetTouch() {
    tracking_ = false;
    cancelled_ = false;
    pressed_ = false;
}

}  // namespace engine
