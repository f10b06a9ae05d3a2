#pragma once

#include <functional>
#include <string>

#include "engine/geometry.hpp"
#include "ui/scaling_bm_label.hpp"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The building blocks the sign-in screens share. A missing picture or font is logged by the
// engine and leaves that piece out (null), so a screen still comes up without it.
namespace SignInWidgets {

inline const std::string& kCaptionFont = kCaptionBitmapFont;
inline const std::string kTextFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
// Captions and lines are given at the HD scale of the bitmap font, which is drawn at 108.
inline constexpr float kCaptionFontSize = 108;

engine::Sprite* addPicture(engine::Node& parent, const std::string& file, const engine::Vec2& at);
engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, const engine::Vec2& at);
// A bitmap-font caption at scale size / 108.
engine::Label* addCaption(engine::Node& parent, const std::string& text, float size, const engine::Vec2& at);
// Acts on touch end only; the same picture serves as normal, pressed and disabled picture.
engine::Button* addButton(engine::Node& parent, const std::string& picture, const engine::Vec2& at,
                          std::function<void()> onTap);
// The red blank button with its caption over it.
engine::Button* addRedButton(engine::Node& parent, const std::string& caption, float captionSize,
                             const engine::Vec2& at, std::function<void()> onTap);

}  // namespace SignInWidgets
