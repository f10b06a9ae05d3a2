/*
 * Lays out the ranking screen that the boards share and redraws its lower part from each reply.
 * setUpBoard builds the fixed widgets, keeps the board's request function and sends the first
 * request; a tap on a tab sends another through showTab. The reply enters at processNetwork, which
 * decodes it for setGlobalLeaderboard, and that clears `content` and refills it through the
 * subclass's drawOwnBar and addRow. Because the subclass draws only into `content`, the tabs, the
 * back button and the spinner outlive each redraw.
 */
#include "social/line_leaderboard.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/leaderboard_widgets.hpp"
#include "social/team_widgets.hpp"
#include "ui/results_menu_bar.hpp"

using namespace LeaderboardWidgets;
using namespace TeamWidgets;

namespace {

constexpr float kTabsY = 1438;
constexpr float kTrophyIconX = 836;
constexpr float kTrophiesX = 905;
constexpr float kAmountScale = 0.426f;

}  // namespace

bool LineLeaderboard::setUpBoard(const Board& board) {
    if (!setUp()) return false;
    // Stored before the tabs exist, since their callbacks reach this pointer through showTab and
    // it is null until here.
    request = board.request;
    const float middle = visibleSize.width / 2;
    addBoardBackground(*this);
    addText(*this, board.title, 55, {middle, kTitleY});
    addText(*this, "(updated once daily by 6AM)", 30, {middle, 1675});
    addBoardTabBar(*this, board.page);

    localTab = engine::MenuItemImage::create("leaderboard_local.png", "leaderboard_local_pressed.png",
                                             "leaderboard_local_pressed.png", [this](auto*) { showTab(true); });
    top25Tab = engine::MenuItemImage::create("leaderboard_top25.png", "leaderboard_top25_pressed.png",
                                             "leaderboard_top25_pressed.png", [this](auto*) { showTab(false); });
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItemImage* tab : {localTab, top25Tab})
        if (tab) items.push_back(tab);
    if (engine::Menu* tabs = engine::Menu::createWithItems(items)) {
        tabs->alignItemsHorizontallyWithPadding(0);
        tabs->setPosition(middle, kTabsY);
        addChild(tabs, 1);
    }
    // Matches the first request below, which asks for the local list: the selected tab is the
    // disabled one.
    if (localTab) localTab->setEnabled(false);

    addBoardBackButton(*this, {100, 1715}, [] { Global::routes.home.open({}); });
    content = engine::Layer::create();
    if (content) addChild(content);
    addBoardSpinner(*this, kTagSpinner);

    // The flag is passed by reference because the same function also reads it when `write` is
    // false, so a literal would not do.
    bool local = true;
    torvinet::packet first;
    request(true, first, local);
    Global::send(first);
    Analytics::navigate(board.screen);
    return true;
}

// Leaves the old rows in place; they go only when a reply reaches setGlobalLeaderboard.
void LineLeaderboard::showTab(bool local) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(true);
    torvinet::packet ask;
    request(true, ask, local);
    Global::send(ask);
    if (localTab) localTab->setEnabled(!local);
    if (top25Tab) top25Tab->setEnabled(local);
}

void LineLeaderboard::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_LINE_ENTRIES) return;
    std::vector<LineEntry> entries;
    Serializer::lineEntriesResp(false, packet, entries);
    setGlobalLeaderboard(entries);
}

void LineLeaderboard::setGlobalLeaderboard(const std::vector<LineEntry>& entries) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    if (!content) return;
    content->removeAllChildren();
    // Runs for an empty reply too, so the subclass gets its chance to draw a substitute.
    drawOwnBar(*content, entries.empty() ? nullptr : &entries.front());
    if (entries.size() < 2) return;
    const float rowsHeight = kRowPitch * static_cast<float>(entries.size() - 1);
    engine::ScrollView* list = addBoardList(*content, kListHeight, rowsHeight);
    if (!list) return;
    // Rows hang from the top even when they don't fill the view. Ten rows give max(1700, 1388) =
    // 1700, so their bottoms run from 1530 to 0; five rows take only 850, so the top is 1388 and
    // the first bottom is 1218.
    const float top = std::max(rowsHeight, kListHeight);
    for (std::size_t k = 1; k < entries.size(); ++k) addRow(*list, entries[k], top - kRowPitch * static_cast<float>(k));
}


void LineLeaderboard::addPlace(engine::Node& bar, const LineEntry& entry, bool ownBar, const engine::Vec2& at,
                               const engine::Vec2& anchor) {
    // `amount` holds the entry's place here, while the trophies are in `score`.
    const std::string place = ownBar && entry.amount == 0 ? std::string() : Util::getFormattedAmtStr(entry.amount);
    addBitmapText(bar, kLightFont, place, kAmountScale, at, anchor);
}

void LineLeaderboard::addTrophies(engine::Node& bar, const LineEntry& entry, const engine::Vec2& anchor) {
    const float middle = bar.getContentSize().height / 2;
    addSprite(bar, Tex::kRewardIcons.at(RewardType::TROPHIES), {kTrophyIconX, middle});
    addBitmapText(bar, kLightFont, Util::getFormattedAmtStr(entry.score), kAmountScale, {kTrophiesX, middle}, anchor);
}
