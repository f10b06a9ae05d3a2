#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/node.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/services/generated_assets_test_support.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/testing/engine_harness.hpp"

namespace engine::test {

inline constexpr std::uint32_t kRed = 0xff0000ff;
inline constexpr std::uint32_t kGreen = 0x00ff00ff;
inline constexpr std::uint32_t kBlue = 0x0000ffff;
inline constexpr std::uint32_t kWhite = 0xffffffff;
inline constexpr std::uint32_t kBackground = 0x000000ff;

// A picture made in memory under `key`: one colour, or four quadrants (top-left, top-right,
// bottom-left, bottom-right) for telling which part of it is drawn where.
inline TexturePtr solidTexture(const std::string& key, int width, int height, std::uint32_t rgba) {
    return TextureCache::instance().addImage(key, Image(width, height, rgba));
}

inline TexturePtr quadrantTexture(const std::string& key, int size) {
    Image image(size, size, kRed);
    const std::uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t c = colours[(y >= size / 2) * 2 + (x >= size / 2)];
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c >> 24, p[1] = c >> 16, p[2] = c >> 8, p[3] = c;
        }
    return TextureCache::instance().addImage(key, std::move(image));
}

// The tree drawn at one image pixel per design unit over black.
inline Image renderTree(Node& root) {
    return renderScene(root, {1.0f, kBackground});
}

// The colour at a design point, as 0xRRGGBBAA.
inline std::uint32_t colourAt(const Image& image, float x, float y) {
    const int px = int(std::floor(x)), py = image.height - 1 - int(std::floor(y));
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0;
    const std::uint8_t* p = image.pixel(px, py);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The colour expected at a design point.
struct Probe {
    float x, y;
    std::uint32_t colour;
};

inline void expectColours(const Image& image, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) EXPECT_EQ(colourAt(image, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

// A running engine with the generated assets of the HD set on the search path.
class WidgetTest : public testing::GeneratedAssets {
protected:
    EngineHarness engine;
};

}  // namespace engine::test
