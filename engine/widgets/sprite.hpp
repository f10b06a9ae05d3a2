#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/widgets/picture.hpp"

namespace engine {

// A picture on the screen. Its content size is the picture's size in points (pixels over the
// content scale) until set otherwise; a set size stretches the picture. Anchored at its centre.
// Tinted by the node colour, faded by the displayed opacity, mirrored by the flip flags.
class Sprite : public Node {
public:
    Sprite();
    // Without a picture: draws nothing until given one.
    static Sprite* create();
    // Null, with an error logged, when the file (or frame) is missing.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(const SpriteFramePtr& frame);
    static Sprite* createWithTexture(TexturePtr texture);

    std::string getTypeName() const override;
    // The picture's name.
    std::string getDumpDetail() const override;

    // The whole picture; false, with the sprite unchanged, when the file is missing.
    bool setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return picture_.texture; }
    // A part of the texture in points, origin at the picture's top-left corner; the content
    // size becomes the part's size.
    void setTextureRect(const Rect& rectInPoints);
    Rect getTextureRect() const;
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const SpriteFramePtr& frame);
    // The file or frame name the picture came from.
    const std::string& getPictureName() const { return picture_.name; }
    const Picture& getPicture() const { return picture_; }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    void show(Picture picture);

    Picture picture_;
};

}  // namespace engine
