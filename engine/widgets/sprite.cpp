/*
 * Shows one picture, drawn over the node's content rectangle. Every change of picture goes through
 * show(), which stores it and resets the content size to the picture's size in points, so a size
 * of one's own must be set afterwards. Setters that take a name load first and replace the picture
 * only on success. setTextureRect instead keeps the texture and changes which pixels of it are
 * used.
 */
#include "engine/widgets/sprite.hpp"

#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

Sprite::Sprite() : Node(Vec2(0.5f, 0.5f)) {}

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return makeWith<Sprite>([&](Sprite& sprite) { return sprite.init() && sprite.setTexture(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeWith<Sprite>([&](Sprite& sprite) { return sprite.init() && sprite.setSpriteFrame(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    // Checked here because the setter ignores a null frame and returns nothing, which would yield
    // an empty sprite instead of null.
    if (!frame) {
        spdlog::error("Sprite made from a missing sprite frame");
        return nullptr;
    }
    return makeWith<Sprite>([&](Sprite& sprite) {
        if (!sprite.init()) return false;
        sprite.setSpriteFrame(frame);
        return true;
    });
}

Sprite* Sprite::createWithTexture(TexturePtr texture) {
    // The setter accepts a null texture, so creation has to refuse it itself.
    if (!texture) {
        spdlog::error("Sprite made from a missing texture");
        return nullptr;
    }
    return makeWith<Sprite>([&](Sprite& sprite) {
        if (!sprite.init()) return false;
        sprite.setTexture(std::move(texture));
        return true;
    });
}

std::string Sprite::getTypeName() const {
    return "Sprite";
}

std::string Sprite::getDumpDetail() const {
    return picture_.name;
}

bool Sprite::setTexture(const std::string& file) {
    std::optional<Picture> picture = Picture::load(file, PictureSource::File);
    // Leaving before show() keeps the old picture and size.
    if (!picture) return false;
    show(std::move(*picture));
    return true;
}

void Sprite::setTexture(TexturePtr texture) {
    // The name is read before the move, which empties the pointer.
    const std::string name = texture ? texture->name() : std::string();
    show(Picture::ofTexture(std::move(texture), name));
}

void Sprite::setTextureRect(const Rect& rectInPoints) {
    const float scale = contentScale();
    // Points become whole pixels, rounded to the nearest: at scale 0.5, x 260 becomes 130 and
    // width 130 becomes 65.
    auto pixels = [scale](float points) { return int(std::lround(points * scale)); };
    picture_.rect = {pixels(rectInPoints.getMinX()), pixels(rectInPoints.getMinY()), pixels(rectInPoints.size.width),
                     pixels(rectInPoints.size.height)};
    // The size stays as asked, without the rounding: at scale 0.5 a width of 25 points uses 13
    // pixels, and getTextureRect then reports 26, but the content size is still 25.
    setContentSize(rectInPoints.size);
}

Rect Sprite::getTextureRect() const {
    const float scale = contentScale();
    const PixelRect& r = picture_.rect;
    return {float(r.x) / scale, float(r.y) / scale, float(r.width) / scale, float(r.height) / scale};
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    std::optional<Picture> picture = Picture::load(frameName, PictureSource::SpriteFrame);
    if (!picture) return false;
    show(std::move(*picture));
    return true;
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (frame) show(Picture::ofFrame(*frame));
}

void Sprite::show(Picture picture) {
    picture_ = std::move(picture);
    setContentSize(picture_.sizeInPoints());
}

void Sprite::draw(RenderContext& context, const Transform& nodeToWorld) {
    const Size& size = getContentSize();
    // The target is the current content size, not the picture's own, which is what stretches it.
    picture_.draw(context, nodeToWorld, Rect(0, 0, size.width, size.height),
                  {getColor(), getDisplayedOpacity(), isFlippedX(), isFlippedY()});
}

}  // namespace engine
