#pragma once

#include "engine/geometry.hpp"
#include "engine/ref.hpp"

#include <optional>
#include <string>

namespace engine {

enum class ResolutionPolicy {
    // The whole design area visible at one uniform scale, letter-boxed as the frame needs.
    ShowAll,
};

// The device's drawing surface: its frame in pixels and how the design area maps onto it.
class View : public Ref {
public:
    static constexpr Size kDefaultFrameSize{1080, 1920};

    static View* create(const std::string& name);

    const std::string& getName() const { return name_; }

    // Non-positive or non-finite sizes are refused with an error.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Until a design resolution is set, the design area is the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_ ? *designSize_ : frameSize_; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design unit.
    float getScaleX() const;
    float getScaleY() const;
    // Where the design area lies in the frame, in pixels from the frame's bottom-left corner.
    Rect getViewportRect() const;
    // A frame point (pixels, origin at the top-left as the device reports touches) in design units.
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

private:
    View() = default;
    float scale() const;

    std::string name_;
    Size frameSize_ = kDefaultFrameSize;
    std::optional<Size> designSize_;
};

}  // namespace engine
