/*
 * Turns font file bytes into scaled metrics and glyph bitmaps through stb_truetype. Creation
 * checks the input, parses the font and fixes the scale that later measurements and bitmaps use.
 * Glyph numbers and bitmaps are then worked out on demand and stored in mutable members, so even
 * the const methods write to the object and must not run on two threads at once.
 */
#include "engine/services/ttf_font.hpp"

#include <climits>

namespace engine {

namespace {

constexpr float kMaxSize = 1024.0f;
// The font header alone is 12 bytes; the reader trusts the file beyond that, so only the
// game's own font files are handed to it.
constexpr std::size_t kMinFontBytes = 12;

}  // namespace

std::shared_ptr<TtfFont> TtfFont::create(std::shared_ptr<const Bytes> fontData, float size) {
    // The size test is written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (!fontData || fontData->size() < kMinFontBytes || fontData->size() > INT_MAX || !(size > 0.0f && size <= kMaxSize))
        return nullptr;
    // The parsed info keeps a raw pointer into these bytes, so the font takes its share of them
    // before parsing and holds it for life.
    std::shared_ptr<TtfFont> font(new TtfFont(std::move(fontData), size));
    const unsigned char* bytes = font->data_->data();
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_, bytes, offset)) return nullptr;
    // Scale is pixels per font unit: with 2048 units to the em and size 32 it is 1/64, so an
    // ascent of 1536 units becomes 24 pixels.
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->info_, size);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info_, &ascent, &descent, &lineGap);
    font->ascent_ = static_cast<float>(ascent) * font->scale_;
    font->descent_ = static_cast<float>(descent) * font->scale_;
    font->lineGap_ = static_cast<float>(lineGap) * font->scale_;
    return font;
}

int TtfFont::glyphIndex(char32_t codepoint) const {
    if (codepoint >= asciiGlyphs_.size()) return stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    int& known = asciiGlyphs_[codepoint];
    // A character the font lacks gets glyph 0, which differs from the -1 marker, so misses are
    // remembered as well.
    if (known == kUnknownGlyph) known = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    return known;
}

float TtfFont::advance(char32_t codepoint) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyphIndex(codepoint), &advanceWidth, &leftBearing);
    return static_cast<float>(advanceWidth) * scale_;
}

float TtfFont::kerning(char32_t left, char32_t right) const {
    if (!info_.kern && !info_.gpos) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, glyphIndex(left), glyphIndex(right))) * scale_;
}

const GlyphBitmap& TtfFont::glyph(char32_t codepoint) const {
    // The empty entry goes in first, so a blank such as a space is also measured just once. Map
    // nodes do not move, so returned references survive later insertions.
    auto [it, fresh] = glyphs_.try_emplace(codepoint);
    if (!fresh) return it->second;
    GlyphBitmap& g = it->second;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int cp = static_cast<int>(codepoint);
    stbtt_GetCodepointBitmapBox(&info_, cp, scale_, scale_, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return g;  // blanks draw nothing
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xOffset = x0;
    g.yOffset = y0;
    g.alpha.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    stbtt_MakeCodepointBitmap(&info_, g.alpha.data(), g.width, g.height, g.width, scale_, scale_, cp);
    return g;
}

}  // namespace engine
