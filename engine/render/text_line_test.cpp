/*
 * Paints single lines of text into in-memory images and checks where the ink lands. The tests take
 * their fonts from the shared FontCache, draw through a RenderContext onto an opaque black image,
 * and ask paintedBounds for the box that differs from black. The expected box is built from the
 * font's own lineWidth and lineHeight, so measuring and drawing are held to agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/render_context.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/services/font_cache.hpp"
#include "engine/services/generated_assets_test_support.hpp"

namespace engine {
namespace {

using namespace render_test;

class TextLineTest : public engine::testing::GeneratedAssets {};

TEST_F(TextLineTest, GlyphsLandInsideTheMeasuredLineBoxInTheirColour) {
    struct Case {
        const char* what;
        std::shared_ptr<Font> font;
        float unitsPerFontPixel;
    };
    const std::shared_ptr<Font> ttf = FontCache::instance().ttf("fonts/Agency_FB_Bold.ttf", 60);
    const std::shared_ptr<Font> bitmap = FontCache::instance().bitmap("fonts/Gotham-Medium.fnt");
    ASSERT_TRUE(ttf && bitmap);
    const Case cases[] = {
        {"TrueType", ttf, 1.0f},
        {"TrueType at half", ttf, 0.5f},
        {"bitmap", bitmap, 1.0f},
        {"bitmap at half", bitmap, 0.5f},
    };
    const std::string text = "Hgjy Wq";
    // A pure shift by (10, 20): the expected box only has to add tx and ty, with no scaling or
    // rotation.
    const Transform nodeToWorld{1, 0, 0, 1, 10, 20};
    const Vec2 lineTopLeft(20, 300);
    constexpr int kCanvas = 800;
    // Glyph ink may overhang its advance by a pixel or so.
    constexpr int kSlack = 2;
    for (const Case& c : cases) {
        Image image(kCanvas, 400, kOpaqueBlack);
        RenderContext context(image, 1.0f, 1.0f);
        context.drawTextLine(*c.font, text, nodeToWorld, lineTopLeft, c.unitsPerFontPixel, {255, 0, 0}, 255);

        // The font measures in its own pixels, so the drawing scale has to be applied here as
        // well.
        const float width = c.font->lineWidth(text) * c.unitsPerFontPixel;
        const float height = c.font->lineHeight() * c.unitsPerFontPixel;
        const float left = lineTopLeft.x + nodeToWorld.tx;
        // Line positions count upwards from the bottom edge while image rows count downwards,
        // hence the flip: 400 - (300 + 20) puts the line's top at row 80.
        const float top = static_cast<float>(image.height) - (lineTopLeft.y + nodeToWorld.ty);
        const auto ink = paintedBounds(image, Rgba{0, 0, 0, 255});
        ASSERT_TRUE(ink) << c.what;
        EXPECT_GE(ink->x0, left - kSlack) << c.what;
        EXPECT_LE(ink->x1, left + width + kSlack) << c.what;
        EXPECT_GE(ink->y0, top - kSlack) << c.what;
        EXPECT_LE(ink->y1, top + height + kSlack) << c.what;
        // The ink spans most of the line: from the first glyph to the last, cap height to descender.
        EXPECT_GT(ink->x1 - ink->x0, 0.8f * width) << c.what;
        EXPECT_GT(ink->y1 - ink->y0, 0.6f * height) << c.what;
        // x1 and y1 are exclusive. Red blended over black at any coverage leaves green and blue at
        // 0, so soft glyph edges pass too.
        for (int y = ink->y0; y < ink->y1; ++y)
            for (int x = ink->x0; x < ink->x1; ++x) {
                const Rgba p = at(image, x, y);
                ASSERT_TRUE(p[1] == 0 && p[2] == 0) << c.what << " at " << x << "," << y;
            }
    }
}

TEST_F(TextLineTest, EmptyLineAndBlanksDrawNothing) {
    const std::shared_ptr<Font> ttf = FontCache::instance().ttf("fonts/Agency_FB_Bold.ttf", 40);
    ASSERT_TRUE(ttf);
    Image image(200, 100, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    context.drawTextLine(*ttf, "", Transform{}, Vec2(10, 90), 1.0f, kColorWhite, 255);
    // Both calls share one image, so ink from either the empty line or the spaces fails the check
    // below.
    context.drawTextLine(*ttf, "   ", Transform{}, Vec2(10, 90), 1.0f, kColorWhite, 255);
    EXPECT_FALSE(paintedBounds(image, Rgba{0, 0, 0, 255}).has_value());
}

}  // namespace
}  // namespace engine
