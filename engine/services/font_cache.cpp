/*
 * Loads a font on first request and hands the same shared object to later callers. Keys are
 * resolved paths, so a relative name and its full path can share an entry.
 */
#include "engine/services/font_cache.hpp"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

std::shared_ptr<TtfFont> FontCache::ttf(const std::string& fontFile, float size) {
    std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    auto key = std::make_pair(path, size);
    if (auto it = ttfFonts_.find(key); it != ttfFonts_.end()) return it->second;
    // Inserts a null entry for a new path, which is why a failed read erases it. Sizes 40 and 80
    // of one file share these bytes.
    auto& data = ttfData_[path];
    if (!data) {
        auto bytes = FileUtils::readFileAtPath(path);
        if (!bytes) {
            ttfData_.erase(path);
            return nullptr;
        }
        data = std::make_shared<const Bytes>(std::move(*bytes));
    }
    auto font = TtfFont::create(data, size);
    // A failure is not stored, so the next request tries again.
    if (font) ttfFonts_[key] = font;
    return font;
}

std::shared_ptr<BitmapFont> FontCache::bitmap(const std::string& fontFile) {
    std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    if (auto it = bitmapFonts_.find(path); it != bitmapFonts_.end()) return it->second;
    auto font = BitmapFont::load(path);
    if (font) bitmapFonts_[path] = font;
    return font;
}

// Fonts that callers still hold stay alive through their shared pointers.
void FontCache::clear() {
    ttfData_.clear();
    ttfFonts_.clear();
    bitmapFonts_.clear();
}

}  // namespace engine
