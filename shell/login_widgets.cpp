/*
 * Creates the pictures, texts and buttons of the sign-in screens, placing each and attaching it to
 * its parent through one shared helper that passes a failed creation on as null.
 */
#include "shell/login_widgets.hpp"

#include <utility>

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "ui/scaling_bm_label.hpp"

namespace SignInWidgets {

namespace {

constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};

// Returning the concrete type lets addCaption work on its label without a cast.
template <class N>
N* place(engine::Node& parent, N* node, const engine::Vec2& at) {
    if (!node) return nullptr;
    node->setPosition(at);
    parent.addChild(node);
    return node;
}

}  // namespace

engine::Sprite* addPicture(engine::Node& parent, const std::string& file, const engine::Vec2& at) {
    return place(parent, engine::Sprite::create(file), at);
}

engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, const engine::Vec2& at) {
    return place(parent, engine::Label::createWithSystemFont(text, kTextFont, fontSize), at);
}

engine::Label* addCaption(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at) {
    ScalingBMLabel* caption =
        place(parent, ScalingBMLabel::createWithBMFont(kCaptionFont, text, engine::TextHAlignment::Center, 0), at);
    // A size of 70 gives a scale of about 0.65.
    if (caption) caption->setScale(size / kCaptionFontSize);
    return caption;
}

engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at,
                          std::function<void()> onTap) {
    engine::Button* button = place(parent, engine::Button::create(picture, picture, picture), at);
    if (!button) return nullptr;
    button->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
        // An empty handler is skipped, since calling an empty std::function throws.
        if (phase == engine::TouchPhase::Ended && onTap) onTap();
    });
    return button;
}

engine::Button* addRedButton(engine::Node& parent, const std::string& caption, float captionSize,
                             const engine::Vec2& at, std::function<void()> onTap) {
    engine::Button* button = addButton(parent, "button_blank.png", at, std::move(onTap));
    if (button) button->setColor(kRed);
    // The caption is attached to the parent, not the button, so the red tint does not reach it and
    // it appears even when the button's picture is missing.
    addCaption(parent, caption, captionSize, at);
    return button;
}

}  // namespace SignInWidgets
