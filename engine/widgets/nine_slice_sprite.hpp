#pragma once

#include <string>

#include "engine/node.hpp"
#include "engine/widgets/picture.hpp"

namespace engine {

// A picture cut into a 3 x 3 grid by its cap insets and stretched to any content size: the
// corners keep their size, the edges stretch along their length, the centre both ways (caps
// shrink evenly when the size is smaller than both caps together). The cap insets are the
// centre cell in points, origin at the picture's top-left corner; an empty rectangle takes the
// middle third each way. The content size starts as the picture's. Anchored at its centre.
class NineSliceSprite : public Node {
public:
    NineSliceSprite();
    // Null, with an error logged, when the picture is missing.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = {},
                                   PictureSource source = PictureSource::File);

    std::string getTypeName() const override;
    std::string getDumpDetail() const override;

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    const std::string& getPictureName() const { return picture_.name; }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    Picture picture_;
    Rect capInsets_;
};

}  // namespace engine
