/*
 * Checks that the different ways of painting a sampled picture agree byte for byte: the
 * row-at-a-time path with the per-pixel one, and the portable lanes with the native ones. The
 * draws go through one helper that fixes canvas, clip, region and tint, so two compared images
 * differ only in path or lane type. The tap arithmetic is tested on its own.
 */
#include "engine/render/sampled_paint.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine::raster {
namespace {

constexpr int kSide = 48;

// Texels of every colour and alpha, fully clear and fully opaque ones among them.
Image noisePicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Image image(width, height);
    for (std::uint8_t& byte : image.rgba) byte = static_cast<std::uint8_t>(random());
    // Visits the alpha of every fourth texel, clear and opaque in turn: byte 3 becomes 0, byte 19
    // becomes 255, byte 35 becomes 0.
    for (std::size_t i = 3; i < image.rgba.size(); i += 16) image.rgba[i] = i % 32 == 3 ? 0 : 255;
    return image;
}

// Opaque with a translucent stripe, so both ways of laying a colour over the canvas run.
Image canvas() {
    Image image = noisePicture(kSide, kSide, 7);
    // The stripe is rows 20 to 23, where y / 4 is 5; its alpha climbs from 0 at the left to 47 * 5
    // = 235 at the right.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) image.pixel(x, y)[3] = y / 4 == 5 ? static_cast<std::uint8_t>(x * 5) : 255;
    return image;
}

struct Draw {
    std::string what;
    Vec2 bl, br, tl;
    std::vector<Vec2> coverage;  // the parallelogram itself when empty
};

std::vector<Vec2> parallelogram(const Draw& d) {
    // The corners go round the outline, the third being br + tl - bl.
    return {d.bl, d.br, Vec2(d.br.x + d.tl.x - d.bl.x, d.br.y + d.tl.y - d.bl.y), d.tl};
}

// In each of these bl and br share a y, and bl and tl share an x, so paintSampled takes the
// row-at-a-time path.
const Draw kUpright[] = {
    {"enlarged", {2.3f, 45.1f}, {44.7f, 45.1f}, {2.3f, 1.6f}, {}},
    {"shrunk", {10, 30}, {21, 30}, {10, 19}, {}},
    {"mirrored both ways", {40.5f, 3.2f}, {5.1f, 3.2f}, {40.5f, 41.9f}, {}},
    {"under a mask reaching past it", {8, 40}, {40, 40}, {8, 8}, {{0, 48}, {30, 0}, {48, 48}}},
};

template <class L>
Image paintedWith(const Draw& d, const Image& picture, bool perPixel) {
    Image target = canvas();
    const std::optional<UvMap> uv = UvMap::of(d.bl, d.br, d.tl);
    const std::vector<Vec2> coverage = d.coverage.empty() ? parallelogram(d) : d.coverage;
    const PixelBox clip{1, 2, kSide - 3, kSide - 1};
    // The region leaves a margin of picture on all four sides, so taps must hold at the region's
    // edges, not the picture's.
    const PixelRect region{3, 2, picture.width - 5, picture.height - 4};
    const Paint paint = paintOf({230, 120, 255}, 200);
    SampleScratch scratch;
    if (perPixel)
        detail::paintRotated<L>(target, clip, coverage, *uv, region, RgbaTexels{picture}, paint);
    else
        paintSampled<RgbaTexels, L>(target, clip, coverage, *uv, region, RgbaTexels{picture}, paint, scratch);
    return target;
}

TEST(SampledPaintTest, RowAtATimeGivesTheBytesOfThePerPixelWay) {
    const Image picture = noisePicture(29, 23, 1);
    for (const Draw& d : kUpright) {
        const Image rows = paintedWith<lanes::Native>(d, picture, false);
        // Without this, two canvases left unpainted would also pass the comparison below.
        EXPECT_NE(rows.rgba, canvas().rgba) << d.what;
        EXPECT_EQ(rows.rgba, (paintedWith<lanes::Native>(d, picture, true).rgba)) << d.what;
    }
}

TEST(SampledPaintTest, PortableLanesGiveTheBytesOfTheNativeOnes) {
    const Image picture = noisePicture(29, 23, 2);
    std::vector<Draw> draws(std::begin(kUpright), std::end(kUpright));
    // Its edges follow neither axis, so upright() is false and both values of perPixel end in
    // paintRotated.
    draws.push_back({"rotated", {4, 20}, {30, 44}, {28, -4}, {}});
    for (const Draw& d : draws)
        for (bool perPixel : {false, true})
            EXPECT_EQ((paintedWith<lanes::Portable>(d, picture, perPixel).rgba),
                      (paintedWith<lanes::Native>(d, picture, perPixel).rgba))
                << d.what << (perPixel ? " per pixel" : "");
}

TEST(SampledPaintTest, TapsSplitAPositionBetweenTwoTexelsAndHoldAtTheEdges) {
    struct Case {
        double position;
        Tap expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The weight is the share of the second texel in 65536ths, measured between texel centres. For
    // 11.25, taking off the half texel leaves 10.75: texel 10, and 0.75 * 65536 = 49152. At the
    // edges both indices are held inside 10 to 17.
    const Case cases[] = {
        {10.5, {10, 11, 0}},      // a texel centre
        {11.25, {10, 11, 49152}},  // three quarters of the way to the next
        {9.9, {10, 10, 26214}},    // before the first centre: the first texel
        {17.0, {16, 17, 32768}},
        {18.0, {17, 17, 32768}},  // past the last centre: the last texel
        {-1e300, {10, 10, 0}},
        {1e300, {17, 17, 0}},
        {nan, {10, 10, 0}},
    };
    for (const Case& c : cases) {
        const Tap tap = tapAt(c.position, 10, 8);
        EXPECT_EQ(tap.first, c.expected.first) << c.position;
        EXPECT_EQ(tap.second, c.expected.second) << c.position;
        EXPECT_EQ(tap.weight, c.expected.weight) << c.position;
    }
}

}  // namespace
}  // namespace engine::raster
