#pragma once

namespace engine {

class Touch;
class Widget;
enum class TouchPhase;

// Implemented by containers that may take a drag over from the widgets inside them (scroll
// views). A widget hands every phase of its touch to each interceptor among its ancestors,
// nearest first, before acting on it itself; an interceptor that starts scrolling calls
// widget.cancelTouch(), and the press ends as cancelled instead of activating the widget.
class TouchInterceptor {
public:
    virtual void interceptTouch(TouchPhase phase, Widget& widget, const Touch& touch) = 0;

protected:
    ~TouchInterceptor() = default;
};

}  // namespace engine
