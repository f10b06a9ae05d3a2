/*
 * Makes the chat's pictures, texts, captions and buttons and attaches them to a parent node. Each
 * function creates its widget and hands it to place, which anchors, positions and adds it, so a
 * caller gets either a widget already under its parent or null.
 */
#include "social/chat_widgets.hpp"

#include <utility>

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "ui/scaling_bm_label.hpp"

namespace ChatWidgets {

namespace {

// Returns the node's own type, so that callers can go on to setScale or setTouchHandler without a
// cast.
template <class N>
N* place(engine::Node& parent, N* node, const engine::Vec2& at, const engine::Vec2& anchor) {
    // Passing null on here lets the callers hand over the result of create unchecked; they test it
    // only before further calls on the widget.
    if (!node) return nullptr;
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    parent.addChild(node);
    return node;
}

}  // namespace

engine::Sprite* addPicture(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                           const engine::Vec2& anchor) {
    return place(parent, engine::Sprite::create(file), at, anchor);
}

engine::Label* addText(engine::Node& parent, const std::string& text, const std::string& font, float fontSize,
                       const engine::Vec2& at, const engine::Vec2& anchor) {
    return place(parent, engine::Label::createWithSystemFont(text, font, fontSize), at, anchor);
}

engine::Label* addCaption(engine::Node& parent, const std::string& text, float scale, const engine::Vec2& at) {
    ScalingBMLabel* caption = place(parent, ScalingBMLabel::createWithBMFont(kCaptionBitmapFont, text,
                                                                             engine::TextHAlignment::Center, 0),
                                    at, {0.5f, 0.5f});
    if (caption) caption->setScale(scale);
    return caption;
}

engine::Button* addButton(engine::Node& parent, const std::string& name, const std::string& picture,
                          const engine::Vec2& at, std::function<void()> onRelease) {
    engine::Button* button = place(parent, engine::Button::create(picture, picture, picture), at, {0.5f, 0.5f});
    if (!button) return nullptr;
    button->setName(name);
    // The handler keeps its own copy of the callback, so whatever that captures by reference must
    // live as long as the button can be touched. An empty callback is allowed and does nothing.
    button->setTouchHandler([onRelease = std::move(onRelease)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && onRelease) onRelease();
    });
    return button;
}

}  // namespace ChatWidgets
