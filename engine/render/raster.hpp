#pragma once

// Pixel-level pieces of the canvas: which pixels a polygon covers, where a picture is sampled and
// how a colour is laid over a translucent pixel. Image coordinates: pixels, x right, y down, pixel (x, y)
// covering [x, x+1) x [y, y+1), so its centre is (x + 0.5, y + 0.5).

#include <cstdint>
#include <functional>
#include <span>

#include "engine/geometry.hpp"
#include "engine/render/render_context.hpp"
#include "engine/services/pixel_rect.hpp"

namespace engine::raster {

using PixelBox = RenderContext::PixelBox;

inline constexpr float kByteToUnit = 1.0f / 255.0f;

// Premultiplied colour, channels 0..1.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;

    // Channel by channel, as a tint and an opacity act on a colour.
    Premul operator*(const Premul& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// The first pixel whose centre lies at or beyond the coordinate.
int firstPixelFrom(float coordinate);

// The pixels whose centres lie on the polygon (even-odd), inside the box, one call per run of a row:
// row(y, x0, x1) with x half-open. Polygons with a non-finite corner cover nothing.
void forEachSpan(std::span<const Vec2> polygon, const PixelBox& box,
                 const std::function<void(int y, int x0, int x1)>& row);

inline std::uint8_t unitToByte(float unit) {
    return static_cast<std::uint8_t>((unit < 0.0f ? 0.0f : unit > 1.0f ? 1.0f : unit) * 255.0f + 0.5f);
}

// Source-over onto a straight-alpha RGBA pixel, in floating point for the division by the
// resulting alpha.
inline void blend(std::uint8_t* pixel, const Premul& source) {
    if (source.a <= 0.0f) return;
    const float sourceAlpha = source.a < 1.0f ? source.a : 1.0f;
    const float keep = (1.0f - sourceAlpha) * (pixel[3] * kByteToUnit);
    const float outAlpha = sourceAlpha + keep;
    // Most pixels lie on an opaque background, where no division is needed.
    const float unpremultiply = pixel[3] == 255 ? 1.0f : 1.0f / outAlpha;
    pixel[0] = unitToByte((source.r + pixel[0] * kByteToUnit * keep) * unpremultiply);
    pixel[1] = unitToByte((source.g + pixel[1] * kByteToUnit * keep) * unpremultiply);
    pixel[2] = unitToByte((source.b + pixel[2] * kByteToUnit * keep) * unpremultiply);
    pixel[3] = unitToByte(outAlpha);
}

// The two texels that a continuous position (texel centres at i + 0.5) mixes along one axis of a
// picture whose texels run [first, first + count), and the weight of the second, 0..65535.
// Positions outside take the edge texel; NaN takes the first.
struct Tap {
    int first = 0, second = 0;
    std::uint16_t weight = 0;
};
Tap tapAt(double position, int first, int count);

}  // namespace engine::raster
