#pragma once

#include <string>

#include "engine/services/image.hpp"
#include "engine/services/ttf_font.hpp"

namespace assets {

struct BitmapFontFiles {
    engine::Image page;  // white glyphs on transparent, so labels can tint them
    std::string fnt;     // the ".fnt" text that BitmapFont reads
};

// Rasterises printable ASCII and Latin-1 from the font onto one page.
BitmapFontFiles makeBitmapFont(const engine::TtfFont& font, const std::string& pageFile);

}  // namespace assets
