/*
 * Draws one line of text as a row of quads, one for each glyph that has something to show. A
 * shared walk decodes the UTF-8 line and moves the pen by kerning and advance; a lambda for the
 * font kind turns each pen position into a box in node space, with y up, and the transform places
 * it. TTF glyphs are painted as coverage masks, bitmap glyphs as regions of the font's page.
 */
#include <spdlog/spdlog.h>

#include "engine/render/render_context.hpp"
#include "engine/services/bitmap_font.hpp"
#include "engine/services/ttf_font.hpp"
#include "engine/services/utf8.hpp"

namespace engine {

namespace {

// Walks the line as Font::lineWidth measures it, handing each glyph its pen position.
template <class DrawGlyph>
void forEachGlyph(const Font& font, std::string_view line, float unitsPerFontPixel, float penStart,
                  DrawGlyph&& drawGlyph) {
    float pen = penStart;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const char32_t cp = nextCodepoint(line, pos);
        // Kerning is added before the glyph is drawn because it shifts this glyph, not the one
        // before. With a first advance of 10, kerning of -1 and 2 units per font pixel, a pen
        // starting at 0 draws the second glyph at 18.
        if (previous) pen += font.kerning(previous, cp) * unitsPerFontPixel;
        drawGlyph(cp, pen);
        pen += font.advance(cp) * unitsPerFontPixel;
        previous = cp;
    }
}

}  // namespace

void RenderContext::drawTextLine(const Font& font, std::string_view line, const Transform& nodeToWorld,
                                 const Vec2& lineTopLeft, float unitsPerFontPixel, Color3B colour,
                                 std::uint8_t opacity) {
    const float k = unitsPerFontPixel;
    if (const auto* ttf = dynamic_cast<const TtfFont*>(&font)) {
        const float baseline = lineTopLeft.y - ttf->ascent() * k;
        forEachGlyph(font, line, k, lineTopLeft.x, [&](char32_t cp, float pen) {
            const GlyphBitmap& g = ttf->glyph(cp);
            // Leaves out glyphs without pixels or with fewer bytes than their size calls for. The
            // return ends only the lambda, so the pen still advances.
            if (g.width <= 0 || g.height <= 0 || g.alpha.size() < static_cast<std::size_t>(g.width) * g.height) return;
            // Here yOffset counts downwards from the baseline, so a glyph rising above it has a
            // negative one.
            const float top = baseline - static_cast<float>(g.yOffset) * k;
            const Rect box(pen + static_cast<float>(g.xOffset) * k, top - static_cast<float>(g.height) * k,
                           static_cast<float>(g.width) * k, static_cast<float>(g.height) * k);
            drawAlphaMask(g.alpha.data(), g.width, g.height, Quad::of(nodeToWorld, box), colour, opacity);
        });
    } else if (const auto* bitmap = dynamic_cast<const BitmapFont*>(&font)) {
        if (!bitmap->page()) return;
        forEachGlyph(font, line, k, lineTopLeft.x, [&](char32_t cp, float pen) {
            const BitmapGlyph* g = bitmap->glyph(cp);
            if (!g) return;
            // Here yOffset counts down from the top of the line. With the top at 100, yOffset 4,
            // height 20 and k 0.5, the box runs from 98 down to 88, and 88 is the y given to Rect.
            const float top = lineTopLeft.y - static_cast<float>(g->yOffset) * k;
            const Rect box(pen + static_cast<float>(g->xOffset) * k, top - static_cast<float>(g->rect.height) * k,
                           static_cast<float>(g->rect.width) * k, static_cast<float>(g->rect.height) * k);
            drawTexture(*bitmap->page(), g->rect, Quad::of(nodeToWorld, box), colour, opacity);
        });
    } else {
        spdlog::error("drawTextLine: font kind not drawable");
    }
}

}  // namespace engine
