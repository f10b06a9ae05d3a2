#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/font.hpp"
#include "engine/services/pixel_rect.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

struct BitmapGlyph {
    PixelRect rect;  // on the page picture
    int xOffset = 0;  // from the pen to the rectangle's left edge
    int yOffset = 0;  // from the line's top to the rectangle's top edge
    int xAdvance = 0;
};

// A font drawn from one page picture. The ".fnt" file is text, one statement per line:
//   vantry-bmfont 1
//   page <picture file, relative to the font's folder>
//   lineHeight <pixels>
//   base <pixels from the line's top to the baseline>
//   glyph <code point> <x> <y> <width> <height> <xoffset> <yoffset> <xadvance>
// Get one through FontCache.
class BitmapFont final : public Font {
public:
    // Null when the file or its page is missing or the file is not such a font.
    static std::shared_ptr<BitmapFont> load(const std::string& fontFile);

    float lineHeight() const override { return static_cast<float>(lineHeight_); }
    int base() const { return base_; }
    float advance(char32_t codepoint) const override;
    float kerning(char32_t, char32_t) const override { return 0.0f; }

    // Null for a code point the font does not have.
    const BitmapGlyph* glyph(char32_t codepoint) const;
    const TexturePtr& page() const { return page_; }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    TexturePtr page_;
    std::map<char32_t, BitmapGlyph> glyphs_;
};

}  // namespace engine
