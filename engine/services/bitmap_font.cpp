/*
 * Parses the text description of a bitmap font, loads the page picture it names through
 * TextureCache, and answers glyph lookups from the resulting map. The header, page and line height
 * are required, and without them loading returns null. A statement that does not parse, or a glyph
 * that lies off the page, is only logged and left out, so the rest of the font stays usable.
 */
#include "engine/services/bitmap_font.hpp"

#include <filesystem>
#include <sstream>

#include <spdlog/spdlog.h>

namespace engine {

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& fontFile) {
    auto bytes = FileUtils::instance().readFile(fontFile);
    if (!bytes) return nullptr;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    if (!std::getline(lines, line) || line != "vantry-bmfont 1") {
        spdlog::error("{} is not a bitmap font", fontFile);
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    std::string pageFile;
    for (int number = 2; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        std::uint32_t id = 0;
        BitmapGlyph g;
        PixelRect& r = g.rect;
        bool ok = (word == "page" && words >> pageFile) || (word == "lineHeight" && words >> font->lineHeight_) ||
                  (word == "base" && words >> font->base_);
        // Extraction stops at the first bad field, so a glyph is stored only when all eight
        // numbers parse. A repeated code point replaces the earlier glyph.
        if (word == "glyph" && words >> id >> r.x >> r.y >> r.width >> r.height >> g.xOffset >> g.yOffset >> g.xAdvance) {
            font->glyphs_[static_cast<char32_t>(id)] = g;
            ok = true;
        }
        if (!ok) spdlog::error("Bitmap font {} line {} not understood", fontFile, number);
    }
    if (pageFile.empty() || font->lineHeight_ <= 0) {
        spdlog::error("Bitmap font {} has no page or line height", fontFile);
        return nullptr;
    }
    std::string folder = std::filesystem::path(fontFile).parent_path().string();
    // With "fonts/a.fnt" and page "a.png" this asks for "fonts/a.png".
    font->page_ = TextureCache::instance().addImage(folder.empty() ? pageFile : folder + "/" + pageFile);
    if (!font->page_) return nullptr;
    // Has to wait for the page, whose size is the limit. A 0 by 0 glyph is kept wherever it lies:
    // a space draws nothing but still has an advance.
    std::erase_if(font->glyphs_, [&](const auto& entry) {
        const PixelRect& rect = entry.second.rect;
        bool blank = rect.width == 0 && rect.height == 0;
        if (blank || rect.fitsIn(font->page_->pixelsWide(), font->page_->pixelsHigh())) return false;
        spdlog::error("Bitmap font {} glyph {} lies outside its page", fontFile, static_cast<std::uint32_t>(entry.first));
        return true;
    });
    return font;
}

float BitmapFont::advance(char32_t codepoint) const {
    const BitmapGlyph* g = glyph(codepoint);
    return g ? static_cast<float>(g->xAdvance) : 0.0f;
}

// The pointer leads into this font's own map, so it must not outlive the font.
const BitmapGlyph* BitmapFont::glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
