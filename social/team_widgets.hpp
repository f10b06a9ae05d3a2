#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Button;
class EditBox;
class EditBoxDelegate;
class Label;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine
class CustDialogBox;
class LoadingSpinner;
class NetworkedLayer;
enum class TeamMenuBarPage : std::int32_t;
struct ReplyText;

// The pieces the team screens build from. A missing picture or font is logged by the engine and
// leaves that piece out (null), so a screen still comes up without it.
namespace TeamWidgets {

inline const std::string kTextFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
inline const std::string kCaptionFont = "fonts/AvenirNextLTPro-BoldItalic.fnt";
inline const std::string kLightFont = "fonts/Gotham-Light.fnt";
inline const std::string kMediumFont = "fonts/Gotham-Medium.fnt";

inline const engine::Vec2 kLeftMiddle{0, 0.5f};
inline const engine::Vec2 kCentre{0.5f, 0.5f};

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, const engine::Vec2& at,
                          const engine::Vec2& anchor = kCentre);
// A TrueType label in the team screens' text font.
engine::Label* addText(engine::Node& parent, const std::string& text, float fontSize, const engine::Vec2& at,
                       const engine::Vec2& anchor = kCentre);
engine::Label* addBitmapText(engine::Node& parent, const std::string& font, const std::string& text, float scale,
                             const engine::Vec2& at, const engine::Vec2& anchor = kCentre);
// Acts when a touch ends on it; an empty pressed or disabled picture shows the normal one.
engine::Button* addButton(engine::Node& parent, const std::string& normal, const engine::Vec2& at,
                          std::function<void()> onRelease, const std::string& pressed = {},
                          const std::string& disabled = {});

// A vertical list of rows 170 apart, its top-left corner at (0, top), the width of the screen.
// Each row's top edge is at rowTop(list, i) in the list.
engine::ScrollView* addRowList(engine::Node& parent, float viewHeight, std::size_t rowCount, float top);
float rowTop(const engine::ScrollView& list, std::size_t row);

// A name field of 550 x 100 over the text block picture stretched to blockWidth x 105: lower
// case, one line, at most 12 characters.
engine::EditBox* addNameField(engine::Node& parent, float blockWidth, const engine::Vec2& blockAt,
                              const engine::Vec2& fieldAt, const std::string& placeholder,
                              engine::EditBoxDelegate& delegate);

// The dialog with the reply's two lines and one OK button, shown.
void showResult(CustDialogBox* dialog, const ReplyText& text);

// What every team screen stands on: the background, the bottom bar on the squad tab, the team
// tab bar on its page and the wait spinner (tag 0) at the centre, shown or hidden.
LoadingSpinner* addTeamScreenFrame(NetworkedLayer& screen, TeamMenuBarPage page, bool waiting);

}  // namespace TeamWidgets
