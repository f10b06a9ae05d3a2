/*
 * Helpers for tests that build small pictures and inspect rendered ones. Textures come from packed
 * texels, pixels are read back as four-byte arrays that compare with ==, and the painted area is
 * found by testing each pixel against a background colour.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/render/render_context.hpp"
#include "engine/services/image.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine::render_test {

using Rgba = std::array<std::uint8_t, 4>;

inline constexpr std::uint32_t kOpaqueBlack = 0x000000ff;

inline Rgba at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A picture from 0xRRGGBBAA texels, rows top to bottom.
inline Texture textureOf(int width, int height, std::initializer_list<std::uint32_t> texels) {
    Image image(width, height);
    int i = 0;
    for (std::uint32_t t : texels) {
        std::uint8_t* p = image.pixel(i % width, i / width);
        // Storing into a byte keeps the low 8 bits of each shift, so 0x0000ff80 becomes 0, 0, 255,
        // 128.
        p[0] = t >> 24, p[1] = t >> 16, p[2] = t >> 8, p[3] = t;
        ++i;
    }
    return Texture("test", "test", std::move(image));
}

// Smallest box (half-open, image pixels) around every pixel that differs from the background.
inline std::optional<RenderContext::PixelBox> paintedBounds(const Image& image, const Rgba& background) {
    std::optional<RenderContext::PixelBox> box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (at(image, x, y) == background) continue;
            // The far edges lie one past the pixel: a lone painted pixel at (3, 5) gives the box
            // 3, 5, 4, 6.
            if (!box) box = RenderContext::PixelBox{x, y, x + 1, y + 1};
            box->x0 = std::min(box->x0, x), box->y0 = std::min(box->y0, y);
            box->x1 = std::max(box->x1, x + 1), box->y1 = std::max(box->y1, y + 1);
        }
    return box;
}

}  // namespace engine::render_test
