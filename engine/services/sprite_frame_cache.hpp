#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/pixel_rect.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    PixelRect rect;
};

using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

// Named frames cut from sheet pictures. A sheet file (any extension; the game's are
// ".plist") is text, one statement per line, '#' starting a comment:
//   vantry-sheet 1
//   texture <picture file, relative to the sheet's folder>
//   frame <name> <x> <y> <width> <height>
// Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every valid frame of the sheet; false when the sheet or its picture cannot be
    // read. Frames that do not fit the picture are skipped with an error.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t frameCount() const { return frames_.size(); }

private:
    std::map<std::string, SpriteFramePtr> frames_;
};

}  // namespace engine
