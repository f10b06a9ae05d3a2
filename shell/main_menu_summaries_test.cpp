/*
 * Drives the home screen's summary panel from both ends: taps open, page and close it, while
 * hand-built replies play the server. A test opens a page, reads the request the screen sent where
 * that matters, delivers a reply, then inspects labels, colours and button states in the node
 * tree. Opening must come before any page reply, because a reply that reaches a closed panel is
 * dropped. The last test feeds game counts to an open page and reads the payout label.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/util_text.hpp"
#include "shell/summary_test_support.hpp"

namespace {

TEST_F(SummaryTest, UpcomingPanelSlidesInAsksForItsPageAndPagesThroughTheGames) {
    openPage(MainMenu::kTagUpcoming);
    EXPECT_EQ(home->summaryLayer->getPosition(), engine::Vec2(0, 0));
    torvinet::packet details = awaitSent(ID_HOME_SUMMARY_DETAILS);
    SummaryPage page{};
    // With false as its first argument the serializer reads the packet into these variables. Key
    // 11 is the key of the first page in HomeData's default summary, whose 3 games also give the
    // "OF 3" below.
    std::int32_t key = 0;
    Serializer::homeSummaryDetailsReq(false, details, page, key);
    EXPECT_EQ(page, SummaryPage::UPCOMING);
    EXPECT_EQ(key, 11);
    EXPECT_FALSE(lineupButton(MainMenu::kTagResults)->isEnabled()) << "lineup buttons wait while the panel is open";

    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {athlete("Ray", 10, 1.3f)}, {})}, 0);
    EXPECT_TRUE(shows("GAME 1 OF 3"));
    const engine::Label* rankName = nullptr;
    // The block is found by the game's id, 60, used as its tag. The label is picked by its text,
    // so its colour can be checked separately.
    for (engine::Node* child : home->summaryContent->getChildByTag(60)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "PRO") rankName = label;
    ASSERT_NE(rankName, nullptr) << "the first player's challenge level on the game block";
    EXPECT_EQ(rankName->getColor(), (engine::Color3B{130, 130, 130}));
    EXPECT_FALSE(pagingButton("lineups_back.png")->isEnabled());
    EXPECT_TRUE(pagingButton("lineups_fwd.png")->isEnabled());
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/main_menu_summary.png"));

    // Indexes on the wire start at 0 while the heading starts at 1: from "GAME 1 OF 3" (index 0),
    // forward must ask for one game at index 1.
    tapOn(*pagingButton("lineups_fwd.png"));
    torvinet::packet forward = awaitSent(ID_LINEUPS);
    std::int32_t count = 0;
    std::int32_t index = 0;
    Serializer::lineupsReq(false, forward, count, index);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(index, 1);

    // The reply deliberately carries index 2 although index 1 was requested. The heading and the
    // paging buttons must follow the reply, so this shows game 3 and turns forward off at the end
    // of the list.
    pageReply(ID_LINEUPS, {game(62, GAME_STYLE_FRIENDLY, {}, {})}, 2);
    EXPECT_TRUE(shows("GAME 3 OF 3"));
    EXPECT_TRUE(shows("FRIENDLY GAME"));
    EXPECT_FALSE(shows("PRO")) << "a friendly game has no rank name";
    EXPECT_TRUE(pagingButton("lineups_back.png")->isEnabled());
    EXPECT_FALSE(pagingButton("lineups_fwd.png")->isEnabled());
}

TEST_F(SummaryTest, InProgressMarksEachMatchupAndAnEmptyPageSaysSo) {
    HomeData data;
    deliverHome(data);
    tapOn(*lineupButton(MainMenu::kTagInProgress));
    engine.advance(0.35);
    pageReply(ID_INPROGRESS,
              {game(70, GAME_STYLE_HEAD_TO_HEAD, {athlete("A", 10, 1), athlete("B", 5, 1), athlete("C", 4, 1)},
                    {athlete("D", 7, 1), athlete("E", 5, 1)})},
              0);
    // Marks sit two levels down, inside the rows of game block 70, and are collected in row order.
    // The pairs are 10 against 7 (green), 5 against 5 (grey) and 4 against nobody (green), so a
    // missing opponent counts as being ahead.
    std::vector<engine::Color3B> marks;
    for (engine::Node* row : home->summaryContent->getChildByTag(70)->getChildren())
        for (engine::Node* child : row->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getPictureName() == "results_base_neutral.png")
                marks.push_back(sprite->getColor());
    EXPECT_EQ(marks, (std::vector<engine::Color3B>{{0, 255, 0}, {130, 130, 130}, {0, 255, 0}}))
        << "higher, equal, against no athlete";

    // A reply without games must replace the block already on show with the notice.
    pageReply(ID_INPROGRESS, {}, 0);
    EXPECT_TRUE(shows("RESULTS REVEALED NEXT DAY BY 6AM EST"));
}

TEST_F(SummaryTest, ClosingEmptiesThePanelAndALateReplyIsDropped) {
    openPage(MainMenu::kTagResults);
    engine::Node* close = nullptr;
    for (engine::Node* child : home->summaryLayer->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child);
            button && button->getPictureName(engine::ButtonPicture::Normal) == "rs_results_base_CLOSEBUTTON.png")
            close = button;
    ASSERT_NE(close, nullptr);
    tapOn(*close);
    // The panel is emptied some time after the tap, so the clock has to move before its children
    // are counted.
    engine.advance(0.35);
    EXPECT_EQ(home->summaryLayer->getChildrenCount(), 0u);
    EXPECT_TRUE(lineupButton(MainMenu::kTagResults)->isEnabled());

    // The content pointer must be null once the panel has closed, and a reply arriving then must
    // neither use it nor rebuild the panel.
    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    EXPECT_EQ(home->summaryLayer->getChildrenCount(), 0u);
    EXPECT_EQ(home->summaryContent, nullptr);
}

// Every rank at the largest count the wire carries pays more coins than an int holds.
TEST_F(SummaryTest, PotentialPayoutSaturatesForAnyGameCounts) {
    openPage(MainMenu::kTagUpcoming);
    pageReply(ID_LINEUPS, {game(60, GAME_STYLE_HEAD_TO_HEAD, {}, {})}, 0);
    ASSERT_NE(home->possiblePayoutLabel, nullptr);
    // One game at every rank pays 42160. Multiplied by 65535 that is 2,762,955,600, above the
    // 2,147,483,647 a 32-bit int can hold, so the label must stop at the maximum. The small case
    // runs second to show that the label recovers from the clamped value.
    struct Case {
        std::uint16_t count;
        std::string shown;
    };
    for (const Case& c : {Case{65535, Util::getFormattedAmtStr(std::numeric_limits<int>::max())},
                          Case{1, Util::getFormattedAmtStr(42160)}}) {
        SCOPED_TRACE(c.count);
        LevelGames games;
        // Casting each number back to a rank relies on the ranks being numbered without gaps from
        // 0 up to GOAT.
        for (int rank = 0; rank <= static_cast<int>(UserRank::GOAT); ++rank) games[static_cast<UserRank>(rank)] = c.count;
        torvinet::packet p;
        // Matches the id of the single event in HomeData's defaults.
        std::int32_t eventId = 101;
        Serializer::userEventGamesResp(true, p, eventId, games);
        deliver(p);
        EXPECT_EQ(home->possiblePayoutLabel->getString(), c.shown);
    }
}

}  // namespace
