/*
 * Checks the prize table from request to drawn rows. The tests open the screen through the
 * fixture, feed it a prize reply as if it came from the server, and then read the nodes back: row
 * count and positions, the tinted row, the order of the cells and where the back button leads.
 * Prizes come from the shared builders, so a case needs only bounds, amounts and a rank.
 */
#include "social/tournament_rewards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.hpp"
#include "social/tournament_details.hpp"
#include "social/tournament_screens_test_support.hpp"

namespace {

// Written out as numbers instead of being taken from kColourRed, so a change to that colour shows
// up in the tint test.
constexpr engine::Color3B kTint{234, 44, 4};

class TournamentRewardsTest : public TournamentScreenTest {
protected:
    // The screen must be started before the reply is fed, because the dispatch delivers to the
    // running screen. Rank 0, the default, leaves the rows untinted.
    TournamentRewards* openTable(std::vector<TournamentPrize> prizes, std::int32_t rank = 0) {
        auto* screen = start(TournamentRewards::create(kKey, kTournamentId, rank));
        feed(prizeTableReply(std::move(prizes)));
        return screen;
    }
    // Three prizes a row, each row's bound on all three.
    static std::vector<TournamentPrize> table(const std::vector<std::int32_t>& bounds) {
        std::vector<TournamentPrize> prizes;
        for (std::int32_t bound : bounds) {
            prizes.push_back(pack(1, 1, bound));
            prizes.push_back(stacks(100, bound));
            prizes.push_back(coins(1000, bound));
        }
        return prizes;
    }
};

TEST_F(TournamentRewardsTest, AsksForTheTablesPrizesAndWaitsWithTheSpinner) {
    auto* screen = start(TournamentRewards::create(kKey, kTournamentId, 3));
    EXPECT_TRUE(screen->acceptGlobalMessages());
    EXPECT_TRUE(screen->getChildByTag(TournamentRewards::kTagSpinner)->isVisible());
    EXPECT_EQ(screen->getList(), nullptr);
    ASSERT_TRUE(awaitRequests(ID_TOURNAMENT_PRIZES));
    torvinet::packet asked = requestsOf(ID_TOURNAMENT_PRIZES).front();
    std::int32_t id = 0;
    Serializer::getTournamentPrizesReq(false, asked, id);
    EXPECT_EQ(id, kTournamentId);
    EXPECT_EQ(sentMessages(), std::vector<std::string>{"ID_TOURNAMENT_PRIZES"});

    feed(prizeTableReply(table({1})));
    EXPECT_FALSE(screen->getChildByTag(TournamentRewards::kTagSpinner)->isVisible());
    EXPECT_NE(screen->getList(), nullptr);
    // The row's own "TOP" and bound are not in this list: textsOn() reports the labels on the
    // screen itself, not those inside the list.
    EXPECT_EQ(textsOn(*screen), std::vector<std::string>{"REWARDS"});
}

TEST_F(TournamentRewardsTest, EveryWholeGroupOfThreeIsARowPlacedFromTheInnerHeight) {
    struct Case {
        std::size_t prizes;
        std::size_t rows;
        float innerHeight;
    };
    // Rows are the prizes divided by three, rounded down, and the height is rows * 390 + 20: 7
    // prizes give 2 rows and 800, 9 give 3 and 1190. Fifteen, at 1970, is the one case taller than
    // the view's 1600.
    for (const Case& c : {Case{7, 2, 800}, Case{2, 0, 20}, Case{0, 0, 20}, Case{9, 3, 1190}, Case{15, 5, 1970}}) {
        SCOPED_TRACE(c.prizes);
        std::vector<TournamentPrize> prizes = table({1, 5, 25, 50, 100});
        // The five bounds make fifteen prizes, and the resize keeps the first ones, so a case may
        // end in the middle of a bracket.
        prizes.resize(c.prizes);
        auto* screen = openTable(prizes);
        engine::ScrollView* list = screen->getList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getContentSize(), (engine::Size{1080, 1600}));
        EXPECT_EQ(list->getPosition(), (engine::Vec2{0, 1600}));
        // The view never holds less than its own height; the rows keep to the table's.
        EXPECT_EQ(list->getInnerContainerSize().height, std::max(c.innerHeight, 1600.0f));
        ASSERT_EQ(screen->getRows().size(), c.rows);
        for (std::size_t r = 0; r < c.rows; ++r) {
            SCOPED_TRACE(r);
            const engine::Sprite* row = screen->getRows()[r];
            EXPECT_EQ(row->getParent(), list->getInnerContainer());
            EXPECT_EQ(row->getAnchorPoint(), (engine::Vec2{0.5f, 1}));
            EXPECT_EQ(row->getPosition(), (engine::Vec2{540, c.innerHeight + 20 - 390 * static_cast<float>(r)}));
            EXPECT_EQ(headerOf(*row), (std::vector<std::string>{"TOP", std::to_string(prizes[3 * r].rankBound)}));
            EXPECT_EQ(cellsOf(*row).size(), 3u);
        }
    }
}

TEST_F(TournamentRewardsTest, TheFirstRowWhoseBoundHoldsTheRankIsTinted) {
    struct Case {
        std::int32_t rank;
        int tintedRow;
    };
    // The bounds are 1, 5 and 25. Rank 3 lands on row 1 because 5 is the first bound not below it,
    // rank 5 still belongs there, and 30 is past the last. 0 and -4 must tint nothing, although
    // every bound is above them.
    for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{3, 1}, Case{5, 1}, Case{25, 2}, Case{30, -1}, Case{-4, -1}}) {
        SCOPED_TRACE(c.rank);
        auto* screen = openTable(table({1, 5, 25}), c.rank);
        ASSERT_EQ(screen->getRows().size(), 3u);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(screen->getRows()[static_cast<std::size_t>(r)]->getColor(), r == c.tintedRow ? kTint : engine::kColorWhite)
                << "row " << r;
    }
}

TEST_F(TournamentRewardsTest, ARowListedAsCoinsPackStacksDrawsPackStacksCoinsFromTheLeft) {
    auto* screen = openTable({coins(300, 1), pack(6, 3, 1), stacks(40, 1)});
    ASSERT_EQ(screen->getRows().size(), 1u);
    // Cells come back in the order they were drawn, which is the order of the prizes, so the coins
    // are cells[0] although they stand furthest right, at 900.
    const std::vector<Cell> cells = cellsOf(*screen->getRows().front());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].x, 900);
    EXPECT_EQ(cells[0].picture, "ticket_mini.png");
    EXPECT_EQ(cells[1].x, 440);
    EXPECT_EQ(cells[1].picture, "cardpack_nba_org.png");
    EXPECT_EQ(cells[1].text, "x3");
    EXPECT_EQ(cells[2].x, 670);
    EXPECT_EQ(cells[2].picture, "cashstack.png");
}

TEST_F(TournamentRewardsTest, BackReturnsToTheTournamentWithItsKey) {
    auto* screen = openTable(table({1}));
    engine::Button* back = buttonShowing(*screen, "back_button.png");
    ASSERT_NE(back, nullptr);
    tapOn(*back);
    // The tap only asks for the new scene; the current layer is looked up after a frame has run.
    engine.stepFrames(1);
    auto* details = dynamic_cast<TournamentDetails*>(Global::getNetworkedLayer());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getKey().eventId, kKey.eventId);
    EXPECT_EQ(details->getKey().style, kKey.style);
    EXPECT_EQ(details->getKey().extra, kKey.extra);
}

}  // namespace
