/*
 * Draws player lines on a leaderboard and opens a small menu over them when a row is tapped. The
 * base class gets the title, tab page and request through setUpBoard; the overrides here draw the
 * user's own bar and the rows, both by way of addBarItems. A tap leads to openUserMenu, which
 * fills a separate layer, and from there to the player's profile. Emptying that layer is what
 * closes the menu.
 */
#include "social/global_leaderboard_screen.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/team_widgets.hpp"
#include "ui/results_menu_bar.hpp"

using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavPlayerLeaderboard = 10;
constexpr engine::Color3B kTeamNameColour{255, 195, 5};
const engine::Vec2 kCentreBottom{0.5f, 0};

}  // namespace

GlobalLeaderboardScreen* GlobalLeaderboardScreen::create() { return createScreen<GlobalLeaderboardScreen>(); }

bool GlobalLeaderboardScreen::init() {
    if (!setUpBoard({"LEADERBOARD", ResultsMenuBarPage::TOP_PLAYERS, kNavPlayerLeaderboard, &Serializer::leaderboardReq}))
        return false;
    menuLayer = engine::Layer::create();
    // The board can do without this layer: openUserMenu then returns at once.
    if (menuLayer) addChild(menuLayer, 1);
    return true;
}

void GlobalLeaderboardScreen::drawOwnBar(engine::Node& content, const LineEntry* own) {
    // Without the user's own line there is nothing to put on the bar.
    if (!own) return;
    if (engine::Sprite* bar = addSprite(content, "leaderboard_bar_user.png", {visibleSize.width / 2, kOwnBarY}))
        addBarItems(*bar, *own, true);
}

void GlobalLeaderboardScreen::addRow(engine::Node& list, const LineEntry& entry, float bottom) {
    engine::Button* row = addButton(list, "leaderboard_clickbar.png", {visibleSize.width / 2, bottom}, {});
    if (!row) return;
    row->setAnchorPoint(kCentreBottom);
    row->setName(vtos(entry.userId));
    // The entry is captured by value, because the reference passed in may be gone by the time of
    // the tap.
    row->setTouchHandler([this, row, entry](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) openUserMenu(*row, entry);
    });
    addBarItems(*row, entry, false);
}

void GlobalLeaderboardScreen::addBarItems(engine::Node& bar, const LineEntry& entry, bool ownBar) {
    addPlace(bar, entry, ownBar, {50, 110}, kLeftMiddle);
    engine::Label* name = addText(bar, entry.name, 45, {50, 55}, kLeftMiddle);
    // The team name starts 15 after the end of the player's name: a name 200 wide runs from 50 to
    // 250, and the team stands at 265. Without a name label the width counts as 0 and the team
    // stands at 65.
    const float nameWidth = name ? name->getContentSize().width : 0;
    if (engine::Label* team = addText(bar, entry.secondName, 35, {nameWidth + 65, 55}, kLeftMiddle))
        team->setColor(kTeamNameColour);
    addTrophies(bar, entry, kLeftMiddle);
}

void GlobalLeaderboardScreen::openUserMenu(const engine::Node& row, const LineEntry& entry) {
    if (!menuLayer) return;
    menuLayer->removeAllChildren();
    // The row sits in a list that scrolls, so its position is converted to world space first. For
    // a row at world height 600 that is 160 tall, the menu comes to 600 - 80 + 170 = 690.
    const float rowY = row.getParent() ? row.getParent()->convertToWorldSpace(row.getPosition()).y : row.getPositionY();
    const float y = rowY - row.getContentSize().height / 2 + 170;
    if (engine::Sprite* menu = addSprite(*menuLayer, "leaderboard_usermenu.png", {810, y})) {
        const engine::Size& size = menu->getContentSize();
        if (engine::Label* name = engine::Label::createWithSystemFont(entry.name, "Helvetica", 40)) {
            name->setAnchorPoint(kLeftMiddle);
            name->setPosition(60, size.height - 70);
            menu->addChild(name);
        }
        // Only the id goes into the callback, which can run after the entry reference has ended.
        const std::int32_t userId = entry.userId;
        addButton(*menu, "chat_profile_button.png", {size.width / 2, size.height - 170}, [userId] {
            Util::soundNavFwd();
            Global::routes.playerProfile.open(userId, PlayerProfilePage::GLOBAL_LEADERBOARD);
        });
        addButton(*menu, "rs_results_base_CLOSEBUTTON.png", {size.width - 65, size.height - 70},
                  [this] { menuLayer->removeAllChildren(); });
    }
    Util::soundNavFwd();
}
