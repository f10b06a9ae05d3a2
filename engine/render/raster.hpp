#pragma once

// Pixel-level pieces of the canvas: which pixels a polygon covers, how a picture is sampled and
// how a colour is laid over a pixel. Image coordinates: pixels, x right, y down, pixel (x, y)
// covering [x, x+1) x [y, y+1), so its centre is (x + 0.5, y + 0.5).

#include <cmath>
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

// Source-over onto a straight-alpha RGBA pixel. Inline: it runs once per pixel drawn.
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

// Bilinear sample at a continuous position (texel centres at i + 0.5), never reading outside
// the region; fetch(x, y) returns one texel of the region.
template <class Fetch>
Premul sampleBilinear(const PixelRect& region, float sx, float sy, Fetch&& fetch) {
    const float fx = sx - 0.5f, fy = sy - 0.5f;
    const float baseX = std::floor(fx), baseY = std::floor(fy);
    const float tx = fx - baseX, ty = fy - baseY;
    // Clamped while still floats (NaN to the first texel), so a wild position never overflows the int.
    auto texel = [](float at, int first, int count) {
        const float low = static_cast<float>(first), high = static_cast<float>(first + count - 1);
        return static_cast<int>(!(at >= low) ? low : at > high ? high : at);
    };
    const int x0 = texel(baseX, region.x, region.width), x1 = texel(baseX + 1, region.x, region.width);
    const int y0 = texel(baseY, region.y, region.height), y1 = texel(baseY + 1, region.y, region.height);
    const Premul p00 = fetch(x0, y0), p10 = fetch(x1, y0), p01 = fetch(x0, y1), p11 = fetch(x1, y1);
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    auto mix = [&](float a, float b, float c, float d) { return a * w00 + b * w10 + c * w01 + d * w11; };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

}  // namespace engine::raster
