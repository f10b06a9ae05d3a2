#pragma once

#include <functional>

#include "engine/node.hpp"
#include "engine/widgets/node_touch_listener.hpp"

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A node that takes touches: the base of buttons and of touchable containers.
//
// A touch is accepted when it begins on the widget while the widget is touch-enabled and
// enabled, it and all its ancestors are visible, and every clipping ancestor shows the point.
// The handler then hears Began, Moved, and Ended when the finger lifts over the widget, or
// Cancelled when it lifts elsewhere, the widget was disabled or hidden meanwhile, the
// dispatcher cancels the touch, or an intercepting ancestor took the drag over (cancelTouch).
// Swallowing widgets (the default) keep the touch from everything behind them.
class Widget : public Node {
public:
    using TouchHandler = std::function<void(Widget* sender, TouchPhase phase)>;

    Widget();
    static Widget* create();
    std::string getTypeName() const override;

    void setTouchHandler(TouchHandler handler);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // A touch that began here is down over the widget: the pressed look.
    bool isPressed() const { return pressed_; }
    bool isTouchInProgress() const { return tracking_; }
    // Ends the touch in progress as cancelled; its later moves and release do nothing here.
    void cancelTouch();

    void onEnter() override;
    void cleanup() override;

protected:
    explicit Widget(const Vec2& defaultAnchor);
    // Where on the screen a touch may land on this widget: its content rectangle.
    virtual bool acceptsTouchAt(const Vec2& worldPoint) const;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    bool isOverWidget(const Vec2& worldPoint) const;
    void notify(TouchPhase phase);
    void forwardToInterceptors(TouchPhase phase, const Touch& touch);
    void resetTouch();

    TouchHandler handler_;
    NodeTouchListener listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool pressed_ = false;
    bool tracking_ = false;
    bool cancelled_ = false;
};

}  // namespace engine
