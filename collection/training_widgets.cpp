/*
 * Builds sprites, labels and buttons in one call each. Every builder creates its widget and hands
 * it to place(), which sets the anchor and position and attaches it to the parent, so a failed
 * creation is dealt with in one spot.
 */
#include "collection/training_widgets.hpp"

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

namespace training_widgets {

namespace {

// Keeps the widget's own type in the result, so addButton can set a touch handler without a cast.
template <class Widget>
Widget* place(engine::Node& parent, Widget* widget, const engine::Vec2& at, const engine::Vec2& anchor) {
    if (!widget) return nullptr;
    widget->setAnchorPoint(anchor);
    widget->setPosition(at);
    parent.addChild(widget);
    return widget;
}

}  // namespace

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                          const engine::Vec2& anchor) {
    return place(parent, engine::Sprite::create(file), at, anchor);
}

engine::Label* addLabel(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                        const engine::Vec2& anchor, const std::string& font) {
    return place(parent, engine::Label::createWithTTF(text, font, size), at, anchor);
}

engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at,
                          std::function<void()> onTap, const engine::Vec2& anchor) {
    engine::Button* button = place(parent, engine::Button::create(picture), at, anchor);
    if (!button) return nullptr;
    // The closure owns the action. An empty one is allowed, and a tap then does nothing.
    button->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && onTap) onTap();
    });
    return button;
}

}  // namespace training_widgets
