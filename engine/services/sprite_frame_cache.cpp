/*
 * Reads a text sheet, loads the picture it names through TextureCache and files one shared
 * SpriteFrame per valid rectangle under its name. Parsing comes first and touches no shared state,
 * so a sheet that is rejected, or whose picture fails to load, adds no frames. Each stored frame
 * holds its texture, which keeps TextureCache from evicting that picture while the frame lives.
 */
#include "engine/services/sprite_frame_cache.hpp"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

struct SheetEntry {
    std::string name;
    PixelRect rect;
};

struct Sheet {
    std::string texture;
    std::vector<SheetEntry> frames;
};

std::optional<Sheet> parseSheet(const std::string& text, const std::string& file) {
    std::istringstream lines(text);
    std::string line;
    // The header must match exactly; even a trailing space or carriage return rejects the sheet.
    if (!std::getline(lines, line) || line != "vantry-sheet 1") return std::nullopt;
    Sheet sheet;
    for (int number = 2; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        SheetEntry frame;
        if (word == "texture" && words >> sheet.texture) continue;
        PixelRect& r = frame.rect;
        // All four numbers must parse. "frame short.png 1 2" fails at the width and is logged, and
        // the remaining lines are still read.
        if (word == "frame" && words >> frame.name >> r.x >> r.y >> r.width >> r.height) {
            sheet.frames.push_back(std::move(frame));
            continue;
        }
        spdlog::error("Sprite sheet {} line {} not understood", file, number);
    }
    if (sheet.texture.empty()) return std::nullopt;
    return sheet;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    auto bytes = FileUtils::instance().readFile(sheetFile);
    if (!bytes) return false;
    auto sheet = parseSheet(std::string(bytes->begin(), bytes->end()), sheetFile);
    if (!sheet) {
        spdlog::error("Sprite sheet {} is not a sheet", sheetFile);
        return false;
    }
    std::string folder = std::filesystem::path(sheetFile).parent_path().string();
    // "sheets/pics.plist" naming "pics.png" gives "sheets/pics.png"; a sheet without a folder uses
    // the bare name.
    std::string textureName = folder.empty() ? sheet->texture : folder + "/" + sheet->texture;
    TexturePtr texture = TextureCache::instance().addImage(textureName);
    if (!texture) return false;
    for (auto& entry : sheet->frames) {
        if (!entry.rect.fitsIn(texture->pixelsWide(), texture->pixelsHigh())) {
            spdlog::error("Sprite frame {} lies outside {}", entry.name, textureName);
            continue;
        }
        // A frame already stored under this name is replaced, but holders of the old pointer keep
        // the old frame.
        frames_[entry.name] = std::make_shared<SpriteFrame>(SpriteFrame{entry.name, texture, entry.rect});
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    // A null frame is ignored. The key is `name`, which may differ from the frame's own name, so
    // one frame can be stored under several names.
    if (frame) frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
