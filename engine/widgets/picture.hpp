#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.hpp"
#include "engine/services/pixel_rect.hpp"
#include "engine/services/sprite_frame_cache.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

class RenderContext;

// Where a widget's picture name is looked up.
enum class PictureSource {
    File,         // a picture file (or a texture made in memory under that key)
    SpriteFrame,  // a frame of a loaded sprite sheet
};

// How a picture is laid over its quad.
struct PictureStyle {
    Color3B tint = kColorWhite;
    std::uint8_t opacity = 255;
    bool flipX = false;
    bool flipY = false;
};

// A picture as widgets draw it: a texture and the pixels of it that show.
struct Picture {
    std::string name;  // as the game asked for it
    TexturePtr texture;
    PixelRect rect;

    // Nothing, with an error logged, when the file or frame does not exist.
    static std::optional<Picture> load(const std::string& name, PictureSource source);
    static Picture ofTexture(TexturePtr texture, std::string name);
    static Picture ofFrame(const SpriteFrame& frame);

    bool empty() const { return !texture; }
    // Pixels over the director's content scale, so a picture is as big on every asset set.
    Size sizeInPoints() const;
    // The whole picture stretched over a rectangle of the node's own space.
    void draw(RenderContext& context, const Transform& nodeToWorld, const Rect& localRect,
              const PictureStyle& style) const;
    // Only `part` (pixels of rect, from its top-left) over the rectangle.
    void drawPart(RenderContext& context, const Transform& nodeToWorld, const PixelRect& part, const Rect& localRect,
                  const PictureStyle& style) const;
};

// Picture pixels per design unit of the running asset set.
float contentScale();

}  // namespace engine
