#pragma once

#include <functional>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The pieces the chat screen and its message menu are made of. A missing picture or font is
// logged by the engine and leaves that piece out (null).
namespace ChatWidgets {

inline const std::string kTextFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
// The platform's own font.
inline const std::string kSystemFont;
inline constexpr engine::Color3B kRed{234, 44, 4};
inline constexpr engine::Color3B kGrey{130, 130, 130};

engine::Sprite* addPicture(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                           const engine::Vec2& anchor = {0.5f, 0.5f});
engine::Label* addText(engine::Node& parent, const std::string& text, const std::string& font, float fontSize,
                       const engine::Vec2& at, const engine::Vec2& anchor = {0.5f, 0.5f});
// A bitmap-font caption at the scale given for the HD assets.
engine::Label* addCaption(engine::Node& parent, const std::string& text, float scale, const engine::Vec2& at);
// Acts when the touch ends; one picture serves as normal, pressed and disabled picture. The
// button takes the name, so that it can be found again.
engine::Button* addButton(engine::Node& parent, const std::string& name, const std::string& picture,
                          const engine::Vec2& at, std::function<void()> onRelease);

}  // namespace ChatWidgets
