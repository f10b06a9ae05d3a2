#include <gtest/gtest.h>

#include "game/game_test_support.hpp"
#include "shell/summary_test_support.hpp"
#include "social/post_event_results.hpp"

namespace {

using SummaryRoutesTest = WithGameRoutes<SummaryTest>;

TEST_F(SummaryRoutesTest, AGameRowPushesItsResultSheetUnlessThePanelMoved) {
    openPage(MainMenu::kTagUpcoming);
    pageReply(ID_LINEUPS, {game(61, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    engine::Node* base = home->summaryContent->getChildByTag(61);
    ASSERT_NE(base, nullptr);
    engine::Node* row = base->getChildByTag(61);
    ASSERT_NE(row, nullptr);

    const engine::Vec2 at = row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2});
    engine.touchBegan(at);
    home->summaryContent->setPositionY(50);
    engine.touchEnded({at.x, at.y + 50});
    EXPECT_EQ(Global::getNetworkedLayer(), home) << "moved between began and ended";

    home->summaryContent->setPositionY(0);
    tapOn(*row);
    auto* sheet = dynamic_cast<PostEventResults*>(Global::getNetworkedLayer());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getGameId(), 61);
}

}  // namespace
