/*
 * Checks readOutcome on small made-up games, without drawing anything. Pick games cover the score,
 * the bonus line, the marks, rings and stars; auction games cover the order of the rows and the
 * lists in the match-end record. The last tests feed it too many rows and a user who took no part,
 * and there they also look into the log. Expected values are written out in full, so a change to a
 * picture name, a text or a level limit shows up here.
 */
#include "contest/results_outcome.hpp"

#include <gtest/gtest.h>

#include "client/global_test_support.hpp"
#include "contest/results_test_support.hpp"

namespace {

using namespace results_test;

// Signing in gives readOutcome a user to put first; the test that needs somebody else replaces
// that user itself.
class ResultsOutcomeTest : public SessionTest {
protected:
    ResultsOutcomeTest() { signIn(); }
};

// Keeps the rows' order, so comparing the result checks the sequence as well as the content.
std::vector<std::int32_t> rowLots(const ResultsSide& side) {
    std::vector<std::int32_t> lots;
    for (const ResultsRow& row : side.rows) lots.push_back(row.athlete.lotId);
    return lots;
}

TEST_F(ResultsOutcomeTest, TheBonusLineAndMarksFollowTheOutcomeAndTheEntrysProgress) {
    const std::string check = "predraft_select_indicator_check.png";
    const std::string uncheck = "predraft_select_indicator_uncheck.png";
    const std::string pack = "predraft_select_indicator_pack.png";
    const std::string packEarned = "predraft_select_indicator_checksolo.png";
    struct Case {
        const char* what;
        int myTier;
        int theirTier;
        bool eligible;
        std::int32_t wins;
        bool won;
        std::string line;
        std::array<std::string, 3> marks;
        std::optional<int> newMark;
        std::string newMarkPicture;
    };
    // Progress counts the wins before this game, so a win with 1 leaves slot 0 checked and puts
    // the new mark in slot 1. Empty braces stand for no new mark.
    const Case cases[] = {
        {"win, no progress yet", 3, 2, true, 0, true, "+1 TOWARDS A BONUS CARD PACK", {uncheck, uncheck, pack}, 0, check},
        {"win, one before", 3, 2, true, 1, true, "+1 TOWARDS A BONUS CARD PACK", {check, uncheck, pack}, 1, check},
        {"win, two before", 3, 2, true, 2, true, "BONUS CARD PACK EARNED!", {check, check, pack}, 2, packEarned},
        {"win without eligibility", 3, 2, false, 1, true, "BONUS CARD PACK SLOTS FULL", {check, uncheck, pack}, {}, ""},
        {"tie", 2, 2, true, 1, false, "NO BONUS", {check, uncheck, pack}, {}, ""},
        {"loss", 1, 4, true, 0, false, "NO BONUS", {uncheck, uncheck, pack}, {}, ""},
        {"progress out of range", 3, 2, true, 5, true, "+1 TOWARDS A BONUS CARD PACK", {check, check, pack}, {}, ""},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure, as all cases share the same checks.
        SCOPED_TRACE(c.what);
        const Game game = pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, c.myTier), flatPicks(200, c.theirTier));
        const ResultsOutcome outcome = readOutcome(game, c.eligible, c.wins);
        EXPECT_EQ(outcome.won, c.won);
        EXPECT_EQ(outcome.bonusLine, c.line);
        EXPECT_EQ(outcome.marks, c.marks);
        EXPECT_EQ(outcome.newMark, c.newMark);
        EXPECT_EQ(outcome.newMarkPicture, c.newMarkPicture);
        // Five equal picks a side: tiers 3 and 2 give 15 to 10, while 2 and 2 give 10 each, which
        // is a tie and no win.
        EXPECT_EQ(outcome.sides[0].score, 5 * c.myTier);
        EXPECT_EQ(outcome.sides[1].score, 5 * c.theirTier);
    }
}

TEST_F(ResultsOutcomeTest, PickLineupsTakeEachSidesPicksWithRingsBadgesAndStars) {
    // A free agent without a level, then levels on both sides of the star limit: 5 is just below
    // it and 6 just reaches it.
    const std::vector<CardShape> mine = {{101, 2, 0, LotBase::kFlagFreeAgent}, {102, 2, 5}, {103, 2, 6}, {104, 2, 11},
                                        {105, 2, 30}};
    Game game = pickGame(GAME_STYLE_TOURNAMENT, mine, flatPicks(200, 1));
    // The opponent's name sorts before the user's: the user still leads.
    game.gamers[kOpponent].user.name = "aaa";
    const ResultsOutcome outcome = readOutcome(game, true, 0);

    // Everything below reads side 0 as the user's, so a wrong order ends the test here.
    ASSERT_EQ(outcome.sides[0].userId, kMe);
    EXPECT_EQ(outcome.sides[1].userName, "aaa");
    EXPECT_EQ(rowLots(outcome.sides[0]), (std::vector<std::int32_t>{101, 102, 103, 104, 105}));
    EXPECT_EQ(rowLots(outcome.sides[1]), (std::vector<std::int32_t>{200, 201, 202, 203, 204}));
    const ResultsRow& freeAgent = outcome.sides[0].rows[0];
    EXPECT_FALSE(freeAgent.owned);
    EXPECT_FALSE(freeAgent.level.has_value());
    const std::pair<CardTier, std::uint8_t> ringAndLevel[] = {
        {CardTier::BRONZE, 5}, {CardTier::SILVER, 6}, {CardTier::GOLD, 11}, {CardTier::RUBY, 30}};
    // Row 0 is the free agent checked above, hence the shift by one.
    for (std::size_t i = 0; i < 4; ++i) {
        const ResultsRow& row = outcome.sides[0].rows[i + 1];
        EXPECT_TRUE(row.owned) << i;
        EXPECT_EQ(row.ring, ringAndLevel[i].first) << i;
        EXPECT_EQ(row.level, ringAndLevel[i].second) << i;
    }
    // Levels 6, 11 and 30 each give a star, in the order of the picks; level 5 gives none.
    EXPECT_EQ(outcome.sides[0].stars, (std::vector<CardTier>{CardTier::SILVER, CardTier::GOLD, CardTier::RUBY}));
    EXPECT_TRUE(outcome.sides[1].stars.empty());
    // Pick games send no card or lot lists.
    EXPECT_EQ(outcome.record.player_id_opp, kOpponent);
    EXPECT_EQ(outcome.record.match_id, 4401);
    EXPECT_TRUE(outcome.record.card_id.empty());
    EXPECT_TRUE(outcome.record.lot_id.empty());
    EXPECT_TRUE(outcome.record.card_opp_id.empty());
    EXPECT_TRUE(outcome.record.lot_opp_prices.empty());
}

TEST_F(ResultsOutcomeTest, AuctionLineupsListCardsThenEachLotOnceByBidWithWhatItCostHere) {
    const ResultsOutcome outcome = readOutcome(auctionGame(GAME_STYLE_EXHIBITION), false, 0);
    // Cards 31 and 32 lead. The lots follow by current bid, which puts 52 at 120 before 51 at 300
    // although its id is higher.
    EXPECT_EQ(rowLots(outcome.sides[0]), (std::vector<std::int32_t>{31, 32, 50, 52, 51}));
    EXPECT_EQ(rowLots(outcome.sides[1]), (std::vector<std::int32_t>{41, 61}));
    EXPECT_EQ(outcome.sides[0].rows[0].ring, CardTier::GOLD);
    // Comparing the optional with a number also fails when no level is set.
    EXPECT_EQ(outcome.sides[0].rows[0].level, 12);
    EXPECT_EQ(outcome.sides[0].rows[1].ring, CardTier::BRONZE);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_FALSE(outcome.sides[0].rows[i].owned) << i;
        EXPECT_FALSE(outcome.sides[0].rows[i].level) << i;
    }

    const GameResultRecord& record = outcome.record;
    EXPECT_EQ(record.card_id, (std::vector<std::int32_t>{1031, 1032}));
    EXPECT_EQ(record.card_lot_id, (std::vector<std::int32_t>{31, 32}));
    EXPECT_EQ(record.card_level, (std::vector<std::uint8_t>{12, 4}));
    EXPECT_EQ(record.lot_id, (std::vector<std::int32_t>{50, 52, 51}));
    // Same order as the lot ids above: lot 50 was not bought in this game and so cost 0.
    EXPECT_EQ(record.lot_prices, (std::vector<std::int32_t>{0, 120, 300}));
    EXPECT_EQ(record.card_opp_id, (std::vector<std::int32_t>{1041}));
    EXPECT_EQ(record.card_opp_lot_id, (std::vector<std::int32_t>{41}));
    EXPECT_EQ(record.card_opp_level, (std::vector<std::uint8_t>{27}));
    EXPECT_EQ(record.lot_opp_id, (std::vector<std::int32_t>{61}));
    EXPECT_EQ(record.lot_opp_prices, (std::vector<std::int32_t>{90}));

    // Without picks both sides rank first and no score repeats: a win, without the bonus fields.
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(outcome.sides[0].score, 0);
    // The game is won, but the entry was passed as not eligible, so the line names the full slots
    // and no mark is added.
    EXPECT_EQ(outcome.bonusLine, "BONUS CARD PACK SLOTS FULL");
    EXPECT_EQ(outcome.marks[0], "predraft_select_indicator_uncheck.png");
    EXPECT_EQ(outcome.marks[1], "predraft_select_indicator_uncheck.png");
    EXPECT_FALSE(outcome.newMark);
}

TEST_F(ResultsOutcomeTest, RowsBeyondTheColumnAreLoggedAndLeftOut) {
    Game game = auctionGame(GAME_STYLE_FRIENDLY);
    // Eight more lots join the two cards and three lots, 13 entries for 8 rows. The cards and six
    // lots are shown, five lots are logged, and the record still lists 3 + 8 = 11 lots.
    for (std::int32_t id = 70; id < 78; ++id) game.lots[id] = lot(id, id, kMe);
    const ResultsOutcome outcome = readOutcome(game, false, 0);
    EXPECT_EQ(outcome.sides[0].rows.size(), ResultsOutcome::kAuctionRows);
    EXPECT_EQ(outcome.record.lot_id.size(), 11u) << "the record keeps every lot";
    EXPECT_NE(log.text().find("does not fit the lineup's 8 rows"), std::string::npos);

    Game picks = pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 2), flatPicks(200, 2));
    // A sixth round with the user in the second half of the pair. Level 9 would earn a star if the
    // pick had a row, and the other picks earn none, so a star here could only be this one's.
    picks.roundResults.emplace_back(PlayerPick{kOpponent, card({300, 2, 9})}, PlayerPick{kMe, card({301, 2, 9})});
    const ResultsOutcome extra = readOutcome(picks, true, 0);
    EXPECT_EQ(rowLots(extra.sides[0]), (std::vector<std::int32_t>{100, 101, 102, 103, 104}));
    EXPECT_TRUE(extra.sides[0].stars.empty()) << "no star for a pick that is not shown";
}

TEST_F(ResultsOutcomeTest, AGameWithoutTheUserWinsNothing) {
    Game game = pickGame(GAME_STYLE_HEAD_TO_HEAD, flatPicks(100, 4), flatPicks(200, 1));
    User stranger;
    stranger.id = 12;
    // Replaces the user signed in by the fixture after the game is built, so neither gamer
    // matches.
    Global::setUser(stranger);
    const ResultsOutcome outcome = readOutcome(game, true, 0);
    // The picks are 4 against 1, so the side in front does win; the result must not be credited to
    // a user who did not play.
    EXPECT_FALSE(outcome.won);
    // Eligible and with valid progress, yet the missing win decides the line.
    EXPECT_EQ(outcome.bonusLine, "NO BONUS");
    EXPECT_NE(log.text().find("the signed-in user has no side"), std::string::npos);
}

}  // namespace
