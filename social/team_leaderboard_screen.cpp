/*
 * Supplies the team-specific parts of a shared leaderboard: init passes the title, menu page,
 * screen number and request to the base, and the overrides draw the user's own bar and the listed
 * rows. Both kinds of bar take their contents from addBarItems, so a change there shows in both.
 */
#include "social/team_leaderboard_screen.hpp"

#include "client/screen_factory.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/team_widgets.hpp"
#include "ui/crest.hpp"
#include "ui/results_menu_bar.hpp"

using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavTeamLeaderboard = 11;
constexpr float kNameScale = 0.5556f;
const engine::Vec2 kCentreBottom{0.5f, 0};

}  // namespace

TeamLeaderboardScreen* TeamLeaderboardScreen::create() { return createScreen<TeamLeaderboardScreen>(); }

bool TeamLeaderboardScreen::init() {
    return setUpBoard(
        {"TEAM LEADERBOARD", ResultsMenuBarPage::TOP_SQUADS, kNavTeamLeaderboard, &Serializer::teamLeaderboardReq});
}

void TeamLeaderboardScreen::drawOwnBar(engine::Node& content, const LineEntry* own) {
    const engine::Vec2 at{visibleSize.width / 2, kOwnBarY};
    // An empty reply reads as a user without a squad.
    if (!own || own->number == 0) {
        addBitmapText(content, kCaptionFont, "JOIN A TEAM TO PLAY!", 0.7407f, at);
        return;
    }
    if (engine::Sprite* bar = addSprite(content, "leaderboard_bar_user.png", at)) addBarItems(*bar, *own, true);
}

// The row is anchored at its bottom centre, so bottom is the height of its lower edge. If the
// picture cannot be made, the row is left out.
void TeamLeaderboardScreen::addRow(engine::Node& list, const LineEntry& entry, float bottom) {
    if (engine::Sprite* row =
            addSprite(list, "leaderboard_bar_other.png", {visibleSize.width / 2, bottom}, kCentreBottom))
        addBarItems(*row, entry, false);
}

// The items are children of the bar, so their positions count from its lower left corner, and
// middle fits them to the height of either picture.
void TeamLeaderboardScreen::addBarItems(engine::Node& bar, const LineEntry& entry, bool ownBar) {
    const float middle = bar.getContentSize().height / 2;
    addPlace(bar, entry, ownBar, {70, middle}, kCentre);
    if (Crest* crest = Crest::create()) {
        // A team's entry carries its crest number in avatar and its name in secondName.
        crest->setCrest(entry.avatar);
        crest->setPosition(187, middle);
        bar.addChild(crest);
    }
    if (engine::Label* name = addText(bar, entry.secondName, 80, {284, middle - 10}, kLeftMiddle))
        name->setScale(kNameScale);
    addTrophies(bar, entry, kCentre);
}
