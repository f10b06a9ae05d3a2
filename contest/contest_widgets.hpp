#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/node_builders.hpp"
#include "engine/geometry.hpp"
#include "foundation/rewards.hpp"

namespace engine {
class Button;
class Label;
class Node;
class PageView;
class Sprite;
}  // namespace engine

// The pieces the contest screens are built of. A missing picture or font is logged by the
// engine and leaves that piece out (null), so a screen still comes up without it.
namespace contest_widgets {

inline const std::string kHelveticaFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
inline const std::string kAgencyFont = "fonts/Agency_FB_Bold.ttf";
inline constexpr engine::Vec2 kBackButtonAt{120, 1690};

using ui::ButtonPictures;

// The same picture in all three states.
ButtonPictures samePicture(const std::string& picture);
// base + ".png", base + "_pressed.png", base + "_disabled.png".
ButtonPictures pictureSet(const std::string& base);

using ui::addButton;
// The blank button tinted, with a caption of the given scale in the captions' bitmap font.
engine::Button* addCaptionButton(engine::Node& parent, const engine::Vec2& at, const engine::Color3B& tint,
                                 const std::string& caption, float captionScale, std::function<void()> onTap);
// The screen-wide button of that picture, anchored at its lower-left corner, that keeps the
// touches from what lies beneath it.
engine::Button* addTouchBlocker(engine::Node& parent, const std::string& picture, int z);
using ui::addLabel;
using ui::addSprite;
// Up 30 in 0.5 s and back, forever.
void bounceForever(engine::Node& node);
// A horizontal, bouncing page view of that size at that position, its indicator at the given
// fraction of the view in the game's red.
engine::PageView* addPageView(engine::Node& parent, const engine::Size& size, const engine::Vec2& at,
                              const engine::Vec2& indicatorAt);

// The wallet's amount of the type, 0 when it holds none.
std::int32_t walletAmount(RewardType type);

}  // namespace contest_widgets
