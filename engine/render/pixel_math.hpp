#pragma once

// The colour arithmetic of the rasterizer on pixel lanes (pixel_lanes.hpp): premultiplying,
// bilinear mixing, tinting and laying a premultiplied colour over the canvas. Written once for
// any lane type, so the SIMD and the portable forms give the same bytes.

#include <array>
#include <cstdint>

#include "engine/geometry.hpp"
#include "engine/render/raster.hpp"

namespace engine::raster {

// What a premultiplied picture colour is multiplied by, lane by lane (65535 for 1).
using Paint = std::array<std::uint16_t, 4>;

inline Paint paintOf(Color3B tint, std::uint8_t opacity) {
    // tint / 255 * opacity / 255 in sixteen bits, rounded.
    auto lane = [&](std::uint8_t channel) {
        return static_cast<std::uint16_t>((std::uint32_t{channel} * opacity * 65535u + 65025u / 2) / 65025u);
    };
    return {lane(tint.r), lane(tint.g), lane(tint.b), static_cast<std::uint16_t>(opacity * 257)};
}

template <class L>
L premultiplied(const L& straight) {
    return withAlphaOf(mulHigh(straight, alphas(straight)), straight);
}

// a + (b - a) * weight, as a - a * weight + b * weight so the weights add up to exactly one.
template <class L>
L mixed(const L& a, const L& b, const L& weight) {
    return addSaturated(subtract(a, mulHigh(a, weight)), mulHigh(b, weight));
}

// Source-over onto an opaque canvas pixel.
template <class L>
L over(const L& source, const L& under) {
    return addSaturated(source, mulHigh(under, complement(alphas(source))));
}

// Lays the premultiplied source pixels (the second may be absent) over canvas pixels. Opaque
// canvas pixels, nearly all of them, take the lane form; a translucent one needs a division.
template <class L>
void layOver(std::uint8_t* first, std::uint8_t* second, const L& source) {
    if (first[3] == 255 && (!second || second[3] == 255)) {
        over(source, L::bytes(first, second)).storeBytes(first, second);
        return;
    }
    auto exact = [&](std::uint8_t* pixel, int lane0) {
        constexpr float kLaneToUnit = 1.0f / 65535.0f;
        blend(pixel, Premul{source.lane(lane0) * kLaneToUnit, source.lane(lane0 + 1) * kLaneToUnit,
                            source.lane(lane0 + 2) * kLaneToUnit, source.lane(lane0 + 3) * kLaneToUnit});
    };
    exact(first, 0);
    if (second) exact(second, 4);
}

}  // namespace engine::raster
