/*
 * Creates a bitmap label and multiplies scales set on it by the director's content scale factor.
 */
#include "ui/scaling_bm_label.hpp"

#include "engine/director.hpp"

ScalingBMLabel* ScalingBMLabel::createWithBMFont(const std::string& fontFile, const std::string& text,
                                                 engine::TextHAlignment hAlign, int maxLineWidth,
                                                 const engine::Vec2& imageOffset) {
    // The font comes before the text, and returning false makes the result null.
    return engine::makeWith<ScalingBMLabel>([&](ScalingBMLabel& label) {
        if (!label.init() || !label.setBMFont(fontFile, imageOffset)) return false;
        label.setAlignment(hAlign, engine::TextVAlignment::Top);
        label.setMaxLineWidth(static_cast<float>(maxLineWidth));
        label.setString(text);
        return true;
    });
}

void ScalingBMLabel::setScale(float scale) {
    // Applied at each call: 5/9 at a factor of 0.5 becomes 5/18.
    engine::Label::setScale(scale * engine::Director::getInstance()->getContentScaleFactor());
}
