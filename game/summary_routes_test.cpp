/*
 * Opens a game's result sheet from its row in the home screen's summary and checks the way in and
 * the ways out. The sheet is pushed over the home screen, asks the server for the summary and
 * fills its pages from the reply. Going back uncovers the same home screen, while leaving through
 * the bottom bar must end both screens, which the scene stack depth shows.
 */
#include <gtest/gtest.h>

#include "game/game_test_support.hpp"
#include "shell/summary_test_support.hpp"
#include "engine/director.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/widgets/label.hpp"
#include "social/post_event_results.hpp"
#include "ui/menu_bar.hpp"

namespace {

using SummaryRoutesTest = WithGameRoutes<SummaryTest>;

TEST_F(SummaryRoutesTest, AGameRowPushesItsResultSheetUnlessThePanelMoved) {
    openPage(MainMenu::kTagUpcoming);
    pageReply(ID_LINEUPS, {game(61, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    engine::Node* base = home->summaryContent->getChildByTag(61);
    ASSERT_NE(base, nullptr);
    // The row sits inside a base node that carries the same tag, the game's id, so the lookup goes
    // two levels down.
    engine::Node* row = base->getChildByTag(61);
    ASSERT_NE(row, nullptr);

    const engine::Vec2 at = row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2});
    engine.touchBegan(at);
    // Panel and finger both move by 50, so the touch still ends on the row. Only the panel's
    // movement can then be the reason that no sheet opens.
    home->summaryContent->setPositionY(50);
    engine.touchEnded({at.x, at.y + 50});
    EXPECT_EQ(Global::getNetworkedLayer(), home) << "moved between began and ended";

    // Back at its old position, the same row must react to a plain tap.
    home->summaryContent->setPositionY(0);
    tapOn(*row);
    auto* sheet = dynamic_cast<PostEventResults*>(Global::getNetworkedLayer());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getGameId(), 61);
}

TEST_F(SummaryRoutesTest, AGameRowsSheetShowsTheServersSummaryAndLeavesNoScreenBehind) {
    openPage(MainMenu::kTagUpcoming);
    const GameSummary auction = game(61, GAME_STYLE_EXHIBITION, {athlete("Lee", 12, 1.5f), athlete("Moss", 3, 1.0f),
                                                                 athlete("Ruiz", 8, 1.0f)},
                                     {athlete("Okafor", 5, 1.0f)});
    pageReply(ID_LINEUPS, {auction}, 0);
    engine::Node* row = home->summaryContent->getChildByTag(61)->getChildByTag(61);
    ASSERT_NE(row, nullptr);

    // Opens the sheet and checks its request. The asked argument is the running number of the
    // summary request, 1 for the first opening and 2 for the second. With answered false the reply
    // is held back, and the sheet stays in its waiting state.
    const auto openSheet = [&](std::size_t asked, bool answered) {
        tapOn(*row);
        auto* sheet = dynamic_cast<PostEventResults*>(Global::getNetworkedLayer());
        EXPECT_NE(sheet, nullptr);
        // The lambda returns a pointer, so it cannot use ASSERT macros, which return nothing; a
        // null result goes to the caller, which asserts on it.
        if (!sheet) return sheet;
        torvinet::packet request = awaitSent(ID_GAME_SUMMARY, asked);
        std::int32_t gameId = 0;
        // With false the serializer reads, filling gameId from the captured request.
        Serializer::gameSummaryReq(false, request, gameId);
        EXPECT_EQ(gameId, 61);
        if (!answered) return sheet;
        torvinet::packet reply;
        // A copy, because the serializer takes its fields by mutable reference and auction is
        // const.
        GameSummary summary = auction;
        Serializer::gameSummaryResp(true, reply, summary);
        server.push(reply);
        // The hidden spinner is the sign that the reply has arrived and been handled.
        EXPECT_TRUE(server.pumpUntil([&] { return !sheet->getChildByTag(PostEventResults::kTagSpinner)->isVisible(); }));
        return sheet;
    };

    PostEventResults* sheet = openSheet(1, true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->getPageView(), nullptr);
    engine::Node* mine = sheet->getPlayerLayouts()[0];
    EXPECT_EQ(dynamic_cast<engine::Label*>(mine->getChildByTag(PostEventResults::kTagSideLabel))->getString(), "YOU");
    int shownCells = 0;
    for (int i = 0; i < PostEventResults::kCellsPerPage; ++i) shownCells += mine->getChildByTag(PostEventResults::kTagFirstCell + i)->isVisible();
    // The user's side has three athletes and the opponent's one, so three visible cells also show
    // that the sides were not swapped; the remaining cells of the page stay hidden.
    EXPECT_EQ(shownCells, 3);
    engine.tap({960, 1700});
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), home);
    // Depth 1 means the pushed sheet was removed, not covered by another home scene.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    // The bottom bar is reachable while the sheet waits; its page view covers it afterwards.
    sheet = openSheet(2, false);
    ASSERT_NE(sheet, nullptr);
    MenuBar* bar = nullptr;
    // The sheet's bar is found by type among its direct children.
    for (engine::Node* child : sheet->getChildren())
        if (auto* found = dynamic_cast<MenuBar*>(child)) bar = found;
    ASSERT_NE(bar, nullptr);
    tapOn(*bar->getChildren().at(0)->getChildByTag(static_cast<int>(MenuBarPage::DECK)));
    engine.stepFrames(2);
    EXPECT_EQ(currentScreenName(), "DeckPlayerScreen");
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u) << "the home screen beneath ended too";
}

}  // namespace
