#pragma once

#include <string>

#include "engine/widgets/label.hpp"

// The bitmap font of the game's captions, titles and dialog lines.
inline const std::string kCaptionBitmapFont = "fonts/AvenirNextLTPro-BoldItalic.fnt";

// A bitmap-font label whose scale is given as for the HD assets: the font is drawn at the
// asset resolution, so the scale asked for is multiplied by the content scale factor.
class ScalingBMLabel : public engine::Label {
public:
    // Top-aligned. Null when the font file cannot be loaded.
    static ScalingBMLabel* createWithBMFont(const std::string& fontFile, const std::string& text,
                                            engine::TextHAlignment hAlign, int maxLineWidth,
                                            const engine::Vec2& imageOffset = {});

    using engine::Label::setScale;
    void setScale(float scale) override;

protected:
    ~ScalingBMLabel() override = default;
};
