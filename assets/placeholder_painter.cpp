/*
 * Turns a label into a finished picture: a box whose fill comes from a hash of the label, edged at
 * half that brightness and carrying the label in white. paintLabelledBox picks the colour, paints
 * the border, works out the type size that fits and hands a font of that size to drawText. Both
 * fillRect and drawText clip to the image, so coordinates beyond its edges are harmless.
 */
#include "assets/placeholder_painter.hpp"

#include <algorithm>
#include <memory>

#include "engine/services/utf8.hpp"

namespace assets {

namespace {

// Relies on unsigned wrap-around at 32 bits. Reading the bytes as unsigned char keeps UTF-8 bytes
// above 127 from being sign-extended into the hash.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Mid-bright colours, so both the dark border and the white label stand out.
std::uint32_t colourFor(std::string_view label) {
    std::uint32_t h = fnv1a(label);
    // Seven hash bits plus 64 put each channel in 64..191; the lowest hash byte is not used.
    auto channel = [&](int shift) { return 64u + ((h >> shift) & 0x7Fu); };
    return channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | 0xFFu;
}

void fillRect(engine::Image& image, int x0, int y0, int x1, int y1, std::uint32_t rgba) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = rgba >> 24, p[1] = rgba >> 16, p[2] = rgba >> 8, p[3] = rgba;
        }
}

}  // namespace

void drawText(engine::Image& image, const engine::TtfFont& font, std::string_view text, int x, int baselineY,
              std::uint32_t rgba) {
    float pen = static_cast<float>(x);
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = engine::nextCodepoint(text, pos);
        if (previous) pen += font.kerning(previous, cp);
        const engine::GlyphBitmap& g = font.glyph(cp);
        // The pen stays fractional and is truncated only to place a glyph, so rounding does not
        // add up along the line.
        int left = static_cast<int>(pen) + g.xOffset, top = baselineY + g.yOffset;
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                int px = left + gx, py = top + gy;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                unsigned coverage = g.alpha[static_cast<std::size_t>(gy) * g.width + gx] * (rgba & 0xFFu) / 255u;
                std::uint8_t* p = image.pixel(px, py);
                for (int c = 0; c < 3; ++c) {
                    unsigned src = (rgba >> (24 - 8 * c)) & 0xFFu;
                    p[c] = static_cast<std::uint8_t>((src * coverage + p[c] * (255u - coverage)) / 255u);
                }
                p[3] = static_cast<std::uint8_t>(coverage + p[3] * (255u - coverage) / 255u);
            }
        pen += font.advance(cp);
        previous = cp;
    }
}

engine::Image paintLabelledBox(int width, int height, std::string_view label, const engine::TtfFont& font,
                               float nameSize) {
    std::uint32_t fill = colourFor(label);
    engine::Image image(width, height, fill);
    int border = std::max(1, std::min(width, height) / 40);
    // The shift halves all channels at once but drops each one's low bit into its neighbour's top
    // bit; the mask clears those.
    std::uint32_t dark = ((fill >> 1) & 0x7F7F7F00u) | 0xFFu;
    fillRect(image, 0, 0, width, border, dark);
    fillRect(image, 0, height - border, width, height, dark);
    fillRect(image, 0, 0, border, height, dark);
    fillRect(image, width - border, 0, width, height, dark);

    // Small and out of the way, so the texts a screen draws over its pictures stay readable;
    // shrunk further where the box is too narrow or too low for the whole name.
    int inset = border + std::max(1, border / 2);
    float room = static_cast<float>(width - 2 * inset);
    float fit = room / std::max(1.0f, font.lineWidth(label));
    // A 200 x 120 box has border 3 and inset 4, so room is 192; a label 384 wide at font size 32
    // then gets at most 16. Too narrow a box makes room zero or negative, and the plain box is
    // returned.
    float size = std::min({nameSize, static_cast<float>(height) * 0.3f, font.size() * fit});
    if (size < 4.0f) return image;
    auto sized = engine::TtfFont::create(font.data(), size);
    drawText(image, *sized, label, inset, inset + static_cast<int>(sized->ascent()), 0xFFFFFFFFu);
    return image;
}

}  // namespace assets
