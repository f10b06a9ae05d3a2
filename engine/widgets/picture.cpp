/*
 * Turns picture names into a texture and a pixel rectangle, and draws all or part of that
 * rectangle over a quad in a node's space. Loading ends in ofFrame() or ofTexture() depending on
 * the source, and both ways of drawing go through drawPart().
 */
#include "engine/widgets/picture.hpp"

#include <spdlog/spdlog.h>

#include "engine/director.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

float contentScale() {
    return Director::getInstance()->getContentScaleFactor();
}

std::optional<Picture> Picture::load(const std::string& name, PictureSource source) {
    if (source == PictureSource::SpriteFrame) {
        if (SpriteFramePtr frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) return ofFrame(*frame);
        spdlog::error("Sprite frame {} not found", name);
        return std::nullopt;
    }
    TextureCache& cache = TextureCache::instance();
    TexturePtr texture = cache.addImage(name);
    // A texture made in memory may have no file behind it, so its key is tried before the name
    // counts as missing.
    if (!texture) texture = cache.getTextureForKey(name);
    if (!texture) {
        spdlog::error("Picture {} not found", name);
        return std::nullopt;
    }
    return ofTexture(std::move(texture), name);
}

Picture Picture::ofTexture(TexturePtr texture, std::string name) {
    Picture picture{std::move(name), std::move(texture), {}};
    if (picture.texture) picture.rect = {0, 0, picture.texture->pixelsWide(), picture.texture->pixelsHigh()};
    return picture;
}

Picture Picture::ofFrame(const SpriteFrame& frame) {
    return {frame.name, frame.texture, frame.rect};
}

Size Picture::sizeInPoints() const {
    // At a content scale of 2, a picture 200 pixels wide measures 100 points.
    const float scale = contentScale();
    return {float(rect.width) / scale, float(rect.height) / scale};
}

void Picture::draw(RenderContext& context, const Transform& nodeToWorld, const Rect& localRect,
                   const PictureStyle& style) const {
    drawPart(context, nodeToWorld, {0, 0, rect.width, rect.height}, localRect, style);
}

void Picture::drawPart(RenderContext& context, const Transform& nodeToWorld, const PixelRect& part,
                       const Rect& localRect, const PictureStyle& style) const {
    if (!texture || part.width <= 0 || part.height <= 0 || style.opacity == 0) return;
    // The part is counted from the picture's own corner, so a sheet frame at x 64 with a part at x
    // 10 is read from x 74. The part isn't clipped to rect here; callers keep it inside.
    const PixelRect source{rect.x + part.x, rect.y + part.y, part.width, part.height};
    context.drawTexture(*texture, source, Quad::of(nodeToWorld, localRect), style.tint, style.opacity, style.flipX,
                        style.flipY);
}

}  // namespace engine
