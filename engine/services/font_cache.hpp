#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/bitmap_font.hpp"
#include "engine/services/ttf_font.hpp"

namespace engine {

// Fonts by file (and, for TrueType, by size), resolved through the file utilities.
// Lookups that fail are not remembered, so a font that appears later is found. Main thread only.
class FontCache {
public:
    static FontCache& instance();

    // Null when the file is missing or not a font.
    std::shared_ptr<TtfFont> ttf(const std::string& fontFile, float size);
    std::shared_ptr<BitmapFont> bitmap(const std::string& fontFile);

    void clear();

private:
    std::map<std::string, std::shared_ptr<const Bytes>> ttfData_;
    std::map<std::pair<std::string, float>, std::shared_ptr<TtfFont>> ttfFonts_;
    std::map<std::string, std::shared_ptr<BitmapFont>> bitmapFonts_;
};

}  // namespace engine
