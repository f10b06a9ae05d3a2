#pragma once

#include <functional>
#include <string>

#include "engine/geometry.hpp"
#include "foundation/colours.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The small builders the training screen and its picker share. Each adds the widget to the
// parent and returns it, or returns null (adding nothing) when its picture or font is missing.
namespace training_widgets {

inline const std::string kFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kRightMiddle{1, 0.5f};
inline const engine::Vec2 kLeftMiddle{0, 0.5f};

inline constexpr engine::Color3B toColor(Colour c) { return {c.r, c.g, c.b}; }

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                          const engine::Vec2& anchor = kCentre);
engine::Label* addLabel(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at,
                        const engine::Vec2& anchor = kCentre, const std::string& font = kFont);
// The action runs when a touch ends on the button.
engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at,
                          std::function<void()> onTap, const engine::Vec2& anchor = kCentre);

}  // namespace training_widgets
