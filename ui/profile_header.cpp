/*
 * Draws the identity block of a profile into a popup at fixed places, from the avatar down to the
 * row with trophies and rank. A picture or label that could not be made is skipped and the rest is
 * still drawn. Only the rank's place is worked out, from the width of the trophy number before it.
 */
#include "ui/profile_header.hpp"

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/tex.hpp"
#include "ui/avatar.hpp"
#include "ui/node_builders.hpp"

namespace {

const std::string kFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
const engine::Vec2 kLeftMiddle{0, 0.5f};
constexpr engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};
constexpr float kTrophiesX = 360;
constexpr float kRankGap = 15;
constexpr float kTrophyRowY = 1490;

// The position is the middle of the text's left edge, so longer texts grow to the right. Returns
// null when no label was made, and callers check for that.
engine::Label* addLeftText(engine::Node& popup, const std::string& name, const std::string& text, float size,
                           const engine::Vec2& at) {
    engine::Label* label = ui::addLabel(popup, text, kFont, size, at);
    if (!label) return nullptr;
    label->setAnchorPoint(kLeftMiddle);
    label->setName(name);
    return label;
}

}  // namespace

void addProfileHeader(engine::Node& popup, const ProfileIdentity& who, const engine::Color3B& teamColour) {
    if (engine::Sprite* avatar = ui::addSprite(popup, Avatar::getAvatar(who.avatar), {150, 1575})) {
        avatar->setScale(0.8f);
        avatar->setName("avatar");
    }
    addLeftText(popup, "userName", who.userName, 60, {290, 1625});
    // An empty team name means no team; the given team colour is then ignored in favour of grey.
    const bool inTeam = !who.teamName.empty();
    if (engine::Label* team = addLeftText(popup, "teamName", inTeam ? who.teamName : "NO TEAM", 45, {290, 1570}))
        team->setColor(inTeam ? teamColour : kGrey);
    if (engine::Sprite* trophy = ui::addSprite(popup, Tex::kRewardIcons.at(RewardType::TROPHIES), {285, 1500}))
        trophy->setAnchorPoint(kLeftMiddle);
    engine::Label* trophies =
        addLeftText(popup, "trophies", std::to_string(who.trophies), 45, {kTrophiesX, kTrophyRowY});
    // A number 80 points wide puts the rank at 360 + 80 + 15 = 455. Without the label the width
    // counts as 0.
    const float trophiesWidth = trophies ? trophies->getContentSize().width : 0;
    if (engine::Label* rank = addLeftText(popup, "rankName", getTrophyProgressName(who.trophies), 45,
                                          {kTrophiesX + trophiesWidth + kRankGap, kTrophyRowY}))
        rank->setColor(kGrey);
}
