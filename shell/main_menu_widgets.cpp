#include "shell/main_menu.hpp"

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/rules_clock.hpp"

namespace main_menu_widgets {

engine::Button* addButton(engine::Node& parent, const ButtonPictures& pictures, const engine::Vec2& at, int z,
                          std::function<void()> onTap) {
    engine::Button* button = engine::Button::create(pictures[0], pictures[1], pictures[2]);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setTouchHandler([onTap = std::move(onTap)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && onTap) onTap();
    });
    parent.addChild(button, z);
    return button;
}

std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

}  // namespace main_menu_widgets
