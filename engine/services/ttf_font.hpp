#pragma once

#include <array>
#include <map>
#include <memory>

#include <stb/stb_truetype.h>

#include "engine/services/file_utils.hpp"
#include "engine/services/font.hpp"

namespace engine {

// A glyph's coverage: one alpha byte per pixel, placed relative to the pen on the baseline
// (y grows downwards, so a glyph above the baseline has a negative yOffset).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    Bytes alpha;
};

// A TrueType font at one size (the em height in pixels). Glyphs are rasterised on first use
// and kept. Get one through FontCache.
class TtfFont final : public Font {
public:
    // Null when the data is not a font or the size is not a sensible positive number.
    static std::shared_ptr<TtfFont> create(std::shared_ptr<const Bytes> fontData, float size);

    float size() const { return size_; }
    // The font file, shared by every size made from it.
    const std::shared_ptr<const Bytes>& data() const { return data_; }
    float ascent() const { return ascent_; }    // above the baseline, positive
    float descent() const { return descent_; }  // below the baseline, negative
    float lineHeight() const override { return ascent_ - descent_ + lineGap_; }
    float advance(char32_t codepoint) const override;
    float kerning(char32_t left, char32_t right) const override;

    const GlyphBitmap& glyph(char32_t codepoint) const;

private:
    // The font's own number for a character; ASCII's are looked up once, since measuring a
    // line asks for each character's twice or more.
    int glyphIndex(char32_t codepoint) const;

    TtfFont(std::shared_ptr<const Bytes> data, float size) : data_(std::move(data)), size_(size) {
        asciiGlyphs_.fill(kUnknownGlyph);
    }
    static constexpr int kUnknownGlyph = -1;

    std::shared_ptr<const Bytes> data_;
    stbtt_fontinfo info_{};
    float size_;
    float scale_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    mutable std::map<char32_t, GlyphBitmap> glyphs_;
    mutable std::array<int, 128> asciiGlyphs_;
};

}  // namespace engine
