/*
 * Rasterises a fixed character set from a TrueType font onto one page and writes the text that
 * describes it. A first pass places the glyphs, which settles the page height; a second copies
 * their alpha into the page and appends a line for each.
 */
#include "assets/bitmap_font_writer.hpp"

#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace assets {

namespace {

constexpr int kPageWidth = 1024;
constexpr int kPadding = 2;

std::vector<char32_t> characterSet() {
    std::vector<char32_t> set;
    // The gap from 127 to 159 holds control characters.
    for (char32_t c = 32; c <= 126; ++c) set.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) set.push_back(c);
    return set;
}

struct Placed {
    char32_t cp;
    int x, y;
};

}  // namespace

BitmapFontFiles makeBitmapFont(const engine::TtfFont& font, const std::string& pageFile) {
    // Shelf packing: glyphs left to right, a new row when the page width is reached.
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (char32_t cp : characterSet()) {
        const engine::GlyphBitmap& g = font.glyph(cp);
        // A glyph 30 wide at x 992 ends at exactly 1024 with its padding and stays; at 993 it
        // starts a new row.
        if (x + g.width + kPadding > kPageWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placed.push_back({cp, x, y});
        x += g.width + kPadding;
        rowHeight = std::max(rowHeight, g.height);
    }

    BitmapFontFiles files;
    // y is the top of the last row, so that row's height is still to be added.
    files.page = engine::Image(kPageWidth, y + rowHeight + kPadding, 0x00000000u);
    int base = static_cast<int>(std::lround(font.ascent()));
    files.fnt = fmt::format("vantry-bmfont 1\npage {}\nlineHeight {}\nbase {}\n", pageFile,
                            std::lround(font.lineHeight()), base);
    for (const Placed& p : placed) {
        const engine::GlyphBitmap& g = font.glyph(p.cp);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                std::uint8_t* px = files.page.pixel(p.x + gx, p.y + gy);
                px[0] = px[1] = px[2] = 255;
                px[3] = g.alpha[static_cast<std::size_t>(gy) * g.width + gx];
            }
        // A glyph without pixels, such as a space, keeps its line for the advance.
        bool blank = g.width == 0 || g.height == 0;
        files.fnt += fmt::format("glyph {} {} {} {} {} {} {} {}\n", static_cast<std::uint32_t>(p.cp), blank ? 0 : p.x,
                                 blank ? 0 : p.y, g.width, g.height, g.xOffset, base + g.yOffset,
                                 std::lround(font.advance(p.cp)));
    }
    return files;
}

}  // namespace assets
