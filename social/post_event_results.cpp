/*
 * Shows the result sheet of one game. setGame sends the request, processNetwork reads the reply
 * and picks the form by the game's style. Both forms begin with startLayout, build empty cells for
 * two players, then fill them from playersInOrder. playerLayouts joins the two passes: building
 * stores a page or column there, and filling finds its labels and cells by tag. The sheet layer
 * made by init holds what a new summary replaces, so init must run before either form can draw.
 */
#include "social/post_event_results.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/director.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/rules_finished_lots.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "social/result_sheet_pieces.hpp"
#include "social/team_widgets.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/menu_bar.hpp"
#include "ui/user_details.hpp"

using namespace ResultSheetPieces;
using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavResultSheet = 6;
constexpr float kSideLabelScale = 0.5556f;
constexpr float kMenuBarY = 78.5f;

// The signed-in user first, then the others by user id; at most the two the sheet has room for.
std::vector<const UserGameSummary*> playersInOrder(const GameSummary& summary) {
    // The pointers lead into summary.users, so the result must not outlive the summary.
    std::vector<const UserGameSummary*> players;
    for (const auto& entry : summary.users) players.push_back(&entry.second);
    const std::int32_t me = Global::me()->id;
    std::sort(players.begin(), players.end(), [me](const UserGameSummary* a, const UserGameSummary* b) {
        // false sorts before true, so the signed-in user leads. With own id 101 and users 303, 101
        // and 202, the order becomes 101, 202, 303.
        return std::make_pair(a->user.id != me, a->user.id) < std::make_pair(b->user.id != me, b->user.id);
    });
    // Cutting after the sort drops the highest ids, 303 in that example. A shorter list stays
    // short, and both forms treat the absent index as no player.
    if (players.size() > PostEventResults::kPlayersShown) players.resize(PostEventResults::kPlayersShown);
    return players;
}

}  // namespace

PostEventResults* PostEventResults::create() { return createScreen<PostEventResults>(); }

bool PostEventResults::init() {
    // A failed setUp ends init before a child is added; a widget that can't be created further
    // down is just left out.
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, Tex::kHomescreenImg, centre);
    if (MenuBar* bottom = MenuBar::create()) {
        bottom->setPage(MenuBarPage::HOME);
        bottom->setPosition(visibleSize.width / 2, kMenuBarY);
        addChild(bottom);
    }
    if (UserDetails* wallet = UserDetails::create(false, true, true, true, false)) addChild(wallet);
    addSprite(*this, "dialog_BG_overlay.png", centre);
    pageCount = kPlayersShown;
    // A layer of its own lets startLayout clear the results without touching the background, menu
    // bar or spinner.
    sheet = engine::Layer::create();
    if (sheet) addChild(sheet);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(centre);
        addChild(spinner, 0, kTagSpinner);
    }
    Analytics::navigate(kNavResultSheet);
    return true;
}

void PostEventResults::deinit() {
    engine::Director* director = engine::Director::getInstance();
    // With fewer than two scenes there is no screen beneath to end, so nothing is popped.
    if (director->getSceneStackDepth() < 2) return;
    // Without the check against this, a previousLayer pointing here would make deinit call itself
    // without end.
    if (NetworkedLayer* beneath = Global::previousLayer; beneath && beneath != this) beneath->deinit();
    Global::previousLayer = nullptr;
    director->popScene();
}

void PostEventResults::setGame(std::int32_t id) {
    // Stored before the request is built, because the serializer takes the id from this field.
    gameId = id;
    torvinet::packet request;
    Serializer::gameSummaryReq(true, request, gameId);
    Global::send(request);
}

void PostEventResults::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_GAME_SUMMARY) return;
    GameSummary summary;
    // A cut or empty reply is not turned away here: a layout is still drawn from what summary then
    // holds, and the spinner is hidden.
    Serializer::gameSummaryResp(false, packet, summary);
    // Two styles get columns; the others, such as exhibition and friendly games, get pages.
    if (summary.style == GAME_STYLE_TOURNAMENT || summary.style == GAME_STYLE_HEAD_TO_HEAD)
        setResultsH2H(summary);
    else
        setResults(summary);
}

void PostEventResults::startLayout() {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    // The pointers are cleared along with the nodes they lead to, so none is left dangling, and
    // getPageView gives null in the head-to-head form.
    pageView = nullptr;
    playerLayouts.fill(nullptr);
    if (sheet) sheet->removeAllChildren();
}

void PostEventResults::addCloseButton(engine::Node& parent) {
    // Closing pops this scene alone and doesn't go through deinit, so the screen beneath lives on.
    if (engine::Button* close = addButton(parent, "rs_results_base_CLOSEBUTTON.png", {940, 1675}, [] { Global::popScene(); }))
        close->setAnchorPoint(kBottomLeft);
}

void PostEventResults::setResults(const GameSummary& summary) {
    startLayout();
    if (!sheet) return;
    pageView = engine::PageView::create();
    if (!pageView) return;
    pageView->setContentSize(visibleSize);
    pageView->setPosition(0, 0);
    pageView->setTouchEnabled(true);
    pageView->setBounceEnabled(true);
    pageView->setIndicatorEnabled(true);
    pageView->setIndicatorPosition({0.5f, 0.18f});
    pageView->setIndicatorSelectedIndexColor({234, 44, 4});
    // The second bound keeps p inside playerLayouts whatever pageCount holds.
    for (int p = 0; p < pageCount && p < kPlayersShown; ++p) {
        engine::Node* page = engine::Node::create();
        // The player's entry in playerLayouts stays null, and the filling pass skips it.
        if (!page) continue;
        page->setContentSize(visibleSize);
        page->setPosition(static_cast<float>(p) * visibleSize.width, 0);
        addSprite(*page, "rs_results_base.png", {0, 0}, kBottomLeft);
        addSheetText(*page, kNameFont, "", kSideLabelScale, {255, 1706.11f}, kBottomLeft, kTagSideLabel);
        addResultTab(*page);
        addSheetText(*page, kLightFont, "", kNameScale, {255, 1667.11f}, kBottomLeft, kTagTotal, false);
        addCloseButton(*page);
        // Cells run two to a row, left to right and downwards: i = 5 is column 1 of row 2, at x
        // 556 and y 800.
        for (int i = 0; i < kCellsPerPage; ++i)
            addLotCell(*page, {56 + static_cast<float>(i % 2) * 500, 1260 - static_cast<float>(i / 2) * 230},
                        kPageCell, i);
        pageView->addPage(page);
        playerLayouts[static_cast<std::size_t>(p)] = page;
    }
    sheet->addChild(pageView);

    const bool scored = summary.localFlag != 0;
    const Sport sport = static_cast<Sport>(summary.event.kind);
    const std::vector<const UserGameSummary*> players = playersInOrder(summary);
    for (std::size_t k = 0; k < playerLayouts.size(); ++k) {
        engine::Node* page = playerLayouts[k];
        if (!page) continue;
        const UserGameSummary* player = k < players.size() ? players[k] : nullptr;
        if (!player) {
            // The page itself remains and can be swiped to, with its frame and close button but no
            // name, total or cells.
            hideCellsFrom(*page, 0, kCellsPerPage);
            continue;
        }
        setLabel(page->getChildByTag(kTagSideLabel), k == 0 ? "YOU" : player->user.name, true);
        if (scored) {
            showResultTab(page->getChildByTag(kTagResultTab), player->place);
            setLabel(page->getChildByTag(kTagTotal), Util::getPointsStr(player->points), true);
        }
        // Copied because the summary is const and the sort reorders the list in place.
        std::vector<LotQuick> lots = player->lots;
        sortFinishedLots(lots, scored ? FinishedLotOrder::RANKING : FinishedLotOrder::CARD);
        for (std::size_t j = 0; j < lots.size() && j < kCellsPerPage; ++j) {
            engine::Node* cell = page->getChildByTag(kTagFirstCell + static_cast<int>(j));
            if (!cell) continue;
            // Left empty, this tells fillLotCell to keep the points, arrow and boosted value
            // hidden.
            std::optional<std::string> points;
            // roundf takes halves away from zero, so 12.5 shows as 13.
            if (scored) points = vtos<double>(std::roundf(lots[j].points));
            fillLotCell(*cell, kPageCell, lots[j], sport, points);
        }
        hideCellsFrom(*page, lots.size(), kCellsPerPage);
    }
}

void PostEventResults::setResultsH2H(const GameSummary& summary) {
    startLayout();
    if (!sheet) return;
    addSprite(*sheet, "rs_results_base_h2h.png", {0, visibleSize.height - 100}, {0, 1});
    // There is one tab and one close button for both columns, so they hang on the sheet and not on
    // a column.
    addResultTab(*sheet);
    addCloseButton(*sheet);
    for (std::size_t c = 0; c < playerLayouts.size(); ++c) {
        engine::Node* column = engine::Node::create();
        if (!column) continue;
        column->setPosition(0, -100);
        sheet->addChild(column);
        // The right column mirrors the left. On a screen 1080 wide its cells start at 1024 and its
        // label at 980, against 56 and 100 on the left.
        const bool right = c == 1;
        addSheetText(*column, kNameFont, "", kSideLabelScale, {right ? visibleSize.width - 100 : 100, 1626.11f},
                     right ? kBottomRight : kBottomLeft, kTagSideLabel);
        // Rows step down by 212 from 1345 to 497, and the column's own offset lowers them by
        // another 100.
        for (int r = 0; r < kRowsPerColumn; ++r)
            addLotCell(*column, {right ? visibleSize.width - 56 : 56, 1345 - static_cast<float>(r) * 212},
                        right ? kRightColumnRow : kLeftColumnRow, r);
        playerLayouts[c] = column;
    }

    // Zero does not count as over, so such a game still hides its points.
    const bool over = summary.event.time < 0;
    const Sport sport = static_cast<Sport>(summary.event.kind);
    const std::vector<const UserGameSummary*> players = playersInOrder(summary);
    for (std::size_t c = 0; c < playerLayouts.size(); ++c) {
        engine::Node* column = playerLayouts[c];
        if (!column) continue;
        const UserGameSummary* player = c < players.size() ? players[c] : nullptr;
        if (!player) {
            hideCellsFrom(*column, 0, kRowsPerColumn);
            continue;
        }
        setLabel(column->getChildByTag(kTagSideLabel), c == 0 ? "YOUR TEAM" : player->user.name + "'s TEAM", true);
        // The single tab tells the result of the first player in order; the opponent's place isn't
        // drawn.
        if (over && c == 0) showResultTab(sheet->getChildByTag(kTagResultTab), player->place);
        std::vector<LotQuick> lots = player->lots;
        sortFinishedLots(lots, FinishedLotOrder::LINEUP);
        const CellLook& look = c == 1 ? kRightColumnRow : kLeftColumnRow;
        for (std::size_t r = 0; r < lots.size() && r < kRowsPerColumn; ++r) {
            engine::Node* row = column->getChildByTag(kTagFirstCell + static_cast<int>(r));
            if (!row) continue;
            std::optional<std::string> points;
            // A plain athlete has one figure with its unit, such as "7.5 FP". A carded one gets
            // "12.0" without it, because the boosted label that follows ends in " FP".
            if (over)
                points = lots[r].factor == 1.0f ? Util::getPointsStr(lots[r].points)
                                                : Util::getFloatWPrecision(lots[r].points, 1);
            fillLotCell(*row, look, lots[r], sport, points);
        }
        // Seven lots leave no row to hide; one lot hides rows 1 to 4.
        hideCellsFrom(*column, lots.size(), kRowsPerColumn);
    }
}
