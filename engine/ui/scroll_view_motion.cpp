/*
 * Moves the content, either by timed scrolls or by following a finger. A touch arrives from the
 * view's own listener or, when a widget inside took it, through interceptTouch; both lead to
 * startDrag, followDrag and endDrag, which share one drag record and so follow one finger at a
 * time. Starting a drag stops a running scroll, and releasing it hands over to dragReleased, which
 * may start another.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions.hpp"
#include "engine/event.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/percent.hpp"
#include "engine/widgets/widget.hpp"

namespace engine {

namespace {

// Marks the view's own scrolling among whatever actions the game runs on it.
constexpr int kAutoScrollTag = 0x5c2011;

}  // namespace

void ScrollView::scrollToPercentVertical(float percent, float duration, bool attenuated) {
    const Vec2 current = clampToRange(getInnerContainerPosition());
    // The top is the lowest position, so the percentage is inverted: with a lowest y of -2000, 0 %
    // gives -2000, 50 % gives -1000 and 100 % gives 0.
    const float y = lowestPosition().y * (1 - clampPercent(percent) / 100);
    autoScrollTo(Vec2(current.x, y), duration, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float duration, bool attenuated) {
    const Vec2 current = clampToRange(getInnerContainerPosition());
    const float x = lowestPosition().x * clampPercent(percent) / 100;
    autoScrollTo(Vec2(x, current.y), duration, attenuated);
}

void ScrollView::scrollToTop(float duration, bool attenuated) {
    scrollToPercentVertical(0, duration, attenuated);
}

void ScrollView::scrollToBottom(float duration, bool attenuated) {
    scrollToPercentVertical(100, duration, attenuated);
}

void ScrollView::autoScrollTo(const Vec2& position, float duration, bool attenuated) {
    // Two scrolls at once would both place the content on each step.
    stopAutoScroll();
    const Vec2 from = getInnerContainerPosition();
    // Written as a negation so that a duration that is not a number also jumps at once.
    if (!(duration > 0) || from == position) return placeContent(position);
    // The tween runs from 0 to 1 and the start is captured by value, so each step is worked out
    // from the same two ends and rounding does not build up.
    FiniteAction* tween =
        floatTween(0, 1, duration, [this, from, position](float t) { placeContent(from + (position - from) * t); });
    FiniteAction* scroll = attenuated ? easeQuinticOut(tween) : tween;
    // Without an action to run, the content still reaches its target.
    if (!scroll) return placeContent(position);
    scroll->setTag(kAutoScrollTag);
    runAction(scroll);
}

void ScrollView::stopAutoScroll() {
    stopAllActionsByTag(kAutoScrollTag);
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Also keeps the listener from being attached a second time.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        listener_.detach();
        // Dropped without dragReleased, so switching touch off in mid-drag neither springs back
        // nor acts on the distance.
        drag_.reset();
    } else if (isRunning()) {
        // A view that is not running yet is attached by onEnter instead.
        listener_.attach(*this);
    }
}

Vec2 ScrollView::alongDirection(const Vec2& vector) const {
    return direction_ == Direction::Vertical ? Vec2(0, vector.y) : Vec2(vector.x, 0);
}

bool ScrollView::ownTouchBegan(const Touch& touch) {
    const Vec2 at = touch.getLocation();
    if (drag_ || !touchEnabled_ || !isVisibleInHierarchy()) return false;
    // A point inside the view may still be cut off by a clipping ancestor, and then the touch is
    // not the view's.
    if (!hitTest(at) || !isInsideClippingAncestors(*this, at)) return false;
    startDrag(touch);
    return true;
}

void ScrollView::interceptTouch(TouchPhase phase, Widget& widget, const Touch& touch) {
    switch (phase) {
    case TouchPhase::Began:
        // A second finger on another widget leaves the first finger's drag alone.
        if (touchEnabled_ && !drag_) startDrag(touch);
        break;
    case TouchPhase::Moved:
        // True only once per drag, so the widget is cancelled a single time.
        if (followDrag(touch)) widget.cancelTouch();
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        endDrag(touch);
        break;
    }
}

void ScrollView::startDrag(const Touch& touch) {
    stopAutoScroll();
    drag_ = Drag{touch.getId(), touch.getLocation(), touch.getLocation(), false};
}

// True on the move that turns the touch into a drag.
bool ScrollView::followDrag(const Touch& touch) {
    if (!isDragOf(touch)) return false;
    bool startedNow = false;
    if (!drag_->scrolling) {
        const Vec2 moved = alongDirection(touch.getLocation() - drag_->start);
        // A finger exactly at the threshold is still a press, and movement across the direction
        // counts as zero.
        if (std::hypot(moved.x, moved.y) <= kDragThreshold) return false;
        drag_->scrolling = startedNow = true;
    }
    // From where the finger was last followed: the first scrolling move covers the threshold
    // too, so the content stays under the finger.
    const Vec2 delta = alongDirection(touch.getLocation() - drag_->last);
    drag_->last = touch.getLocation();
    const Vec2 position = getInnerContainerPosition();
    const Vec2 lowest = lowestPosition();
    // Placed without clamping, as dragAxis has already decided how far past the ends the content
    // may go.
    placeContent(Vec2(dragAxis(position.x, delta.x, lowest.x), dragAxis(position.y, delta.y, lowest.y)));
    return startedNow;
}

// With bounce, a step that would end outside while heading outwards is halved as a whole: from
// -2000 with a lowest of -2000, a delta of -200 gives -2100. Moving back inwards runs at full
// speed.
float ScrollView::dragAxis(float position, float delta, float lowest) const {
    const float next = position + delta;
    if (!bounceEnabled_) return std::clamp(next, lowest, 0.0f);
    const bool outwards = (next > 0 && delta > 0) || (next < lowest && delta < 0);
    return outwards ? position + delta * kOverscrollResistance : next;
}

void ScrollView::endDrag(const Touch& touch) {
    if (!isDragOf(touch)) return;
    const Vec2 dragged = drag_->scrolling ? alongDirection(touch.getLocation() - drag_->start) : Vec2();
    // Cleared first, so dragReleased runs with isDragging already false.
    drag_.reset();
    dragReleased(dragged);
}

void ScrollView::dragReleased(const Vec2&) {
    // Content already in range is its own target, so no action is started.
    autoScrollTo(clampToRange(getInnerContainerPosition()), kBounceBackSeconds, true);
}

}  // namespace engine
