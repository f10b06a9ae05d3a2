/*
 * Fits a design area into the device frame at one uniform scale, centred, and maps touch points
 * back through that fit. Scale and viewport are computed on each call from the stored sizes, so
 * the two setters may come in either order. Both setters refuse unusable sizes and keep the
 * previous value, which keeps the divisors in scale() above zero.
 */
#include "engine/view.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

bool isUsableSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

}  // namespace

View* View::create(const std::string& name) {
    View* view = new (std::nothrow) View();
    if (view) view->name_ = name;
    return autoreleased(view);
}

void View::setFrameSize(float width, float height) {
    if (!isUsableSize(width, height)) {
        spdlog::error("View frame size {} x {} refused", width, height);
        return;
    }
    frameSize_ = Size(width, height);
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (!isUsableSize(width, height)) {
        spdlog::error("Design resolution {} x {} refused", width, height);
        return;
    }
    designSize_ = Size(width, height);
}

float View::scale() const {
    const Size design = getDesignResolutionSize();
    // The smaller ratio makes both sides fit: a 1440 x 2960 frame over 1080 x 1920 gives
    // min(1.333, 1.542) = 1.333.
    return std::min(frameSize_.width / design.width, frameSize_.height / design.height);
}

Size View::getVisibleSize() const {
    return getDesignResolutionSize();
}

Vec2 View::getVisibleOrigin() const {
    return {0, 0};
}

float View::getScaleX() const {
    return scale();
}

float View::getScaleY() const {
    return scale();
}

Rect View::getViewportRect() const {
    const Size design = getDesignResolutionSize();
    const float s = scale();
    const float width = design.width * s;
    const float height = design.height * s;
    return {(frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height};
}

Vec2 View::convertFramePointToDesign(const Vec2& framePoint) const {
    const Rect viewport = getViewportRect();
    const float s = scale();
    // Subtracting from the frame height turns y upward before the bottom bar is removed: y 200 in
    // a 2960 high frame with 200 high bars gives (2960 - 200 - 200) / 1.333 = 1920.
    return {(framePoint.x - viewport.getMinX()) / s, (frameSize_.height - framePoint.y - viewport.getMinY()) / s};
}

}  // namespace engine
