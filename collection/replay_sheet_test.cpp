/*
 * Starts a replay for a made-up game, moves the engine's clock to chosen moments and reads the
 * sheet back through its node names. The fixture's showGame starts the screen and returns the
 * backdrop, from which column and part reach the players' rows. What a test finds depends on the
 * time advanced so far: points count up first, boosts follow a pause, and banners and dimmed bars
 * come after the bars have run. Successive advances add up, so each wait has to be read together
 * with the ones before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/card_pack_test_support.hpp"
#include "collection/crate_collect.hpp"
#include "collection/crate_collect_test_support.hpp"
#include "collection/replay_sheet.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "ui/lot_icon.hpp"

namespace {

using namespace replay_test;
namespace names = replay_sheet;

// Makes kMe the signed-in user, so that player's column is column 0 wherever the summary lists it,
// and the tests can call column 0 their own.
class ReplaySheetTest : public CollectionScreenTest {
protected:
    ReplaySheetTest() {
        Global::user.id = kMe;
        Tex::preloadSpritesheets(Sport::NBA);
    }

    // Shows the one game and returns the sheet's backdrop.
    engine::Node* showGame(const GameSummary& shown) {
        // Each call starts a new screen and points replay at it, so a test that loops over cases
        // must use the backdrop of its latest call.
        replay = start(CrateCollect::create({{4, event(4, -10, {shown})}}));
        engine::Node* backdrop = replay->getSheetLayer()->getChildByName(names::kBackdrop);
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns a node. A missing backdrop is recorded as a failure and null goes
        // back to the caller.
        EXPECT_NE(backdrop, nullptr);
        return backdrop;
    }

    // Gives null when the sheet has no such column, which tests use to prove that no extra column
    // was drawn.
    static engine::Node* column(engine::Node* backdrop, int k) {
        return backdrop->getChildByName(std::string(names::kColumn) + std::to_string(k));
    }
    // Joins the part's name and the row, so "icon" and 0 look up "icon0". Null means the row lacks
    // that part, which is itself a result for bars and banners.
    static engine::Node* part(engine::Node* column, const char* name, int row) {
        return column->getChildByName(name + std::to_string(row));
    }
    // The points label hangs on the tile and not on the column, so the lookup takes two steps. A
    // missing tile yields a text that matches no expected number and shows up readably in the
    // failure.
    static std::string tileText(engine::Node* column, int row) {
        engine::Node* tile = part(column, names::kTile, row);
        return tile ? labelNamed(tile, names::kTilePoints) : "<no tile>";
    }
    // The audio engine keeps its record for the whole run.
    static int timesPlayed(const std::string& file) {
        // Because earlier tests' sounds are counted too, a caller takes the count before its
        // action and compares the difference.
        int times = 0;
        for (const auto& call : engine::AudioEngine::instance().calls())
            times += call.op == engine::AudioEngine::Op::PlayEffect && call.file == file;
        return times;
    }

    // Set by showGame and null until then; kept for tests that need the sheet layer itself.
    CrateCollect* replay = nullptr;
};

// Each total is checked once in mid-count and once at its end, for four pairs of points.
TEST_F(ReplaySheetTest, TotalsCountUpWithADecimalOnlyWhenTheyTieOnWholePoints) {
    struct Case {
        GameStyle style;
        float mine, theirs;
        const char* myTotal;
        const char* theirTotal;
    };
    // 85.4 and 85.1 are both 85 in whole points, so the exhibition and friendly games add the
    // decimal to tell them apart. Against 84.9 the whole parts differ and the decimals are cut
    // off, not rounded: 84.9 shows as "84". Head-to-head keeps whole points even when they match.
    const Case cases[] = {
        {GAME_STYLE_EXHIBITION, 85.4f, 85.1f, "85.4", "85.1"},
        {GAME_STYLE_FRIENDLY, 85.4f, 85.1f, "85.4", "85.1"},
        {GAME_STYLE_EXHIBITION, 85.4f, 84.9f, "85", "84"},
        {GAME_STYLE_HEAD_TO_HEAD, 85.4f, 85.1f, "85", "85"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message; the style appears as its enum number.
        SCOPED_TRACE(std::to_string(c.style) + " " + c.myTotal);
        engine::Node* backdrop = showGame(game(1, c.style, {player(kMe, c.mine), player(kRival, c.theirs)}));
        engine.advance(1.25);
        const std::string halfway = labelNamed(column(backdrop, 0), names::kPoints);
        EXPECT_NE(halfway, c.myTotal) << "still counting";
        // 1.25 s and 1.3 s make 2.55 s since the sheet was shown, by which time both totals must
        // have arrived.
        engine.advance(1.3);
        EXPECT_EQ(labelNamed(column(backdrop, 0), names::kPoints), c.myTotal);
        EXPECT_EQ(labelNamed(column(backdrop, 1), names::kPoints), c.theirTotal);
    }
}

TEST_F(ReplaySheetTest, ColumnsPutTheUserFirstWithNamesTeamsAndHeader) {
    // The rival is listed first on purpose: only a sheet that reorders the players puts "YOU" in
    // column 0.
    engine::Node* backdrop = showGame(game(1, GAME_STYLE_FRIENDLY, {player(kRival, 3), player(kMe, 5)}));
    EXPECT_EQ(labelNamed(column(backdrop, 0), names::kName), "YOU");
    EXPECT_EQ(labelNamed(column(backdrop, 1), names::kName), "user9");
    EXPECT_EQ(labelNamed(column(backdrop, 1), names::kTeam), "team9");
    EXPECT_EQ(labelNamed(backdrop, names::kTitle), "FRIENDLY GAME");
    EXPECT_EQ(labelNamed(backdrop, names::kDate), "MARCH 5");
    EXPECT_EQ(labelNamed(backdrop, names::kChallenge), "PRO");
    auto* title = dynamic_cast<engine::Label*>(backdrop->getChildByName(names::kTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), (engine::Color3B{0, 150, 225}));
    // Two players must give column0 and column1 and nothing after them.
    EXPECT_EQ(column(backdrop, 2), nullptr);
}

TEST_F(ReplaySheetTest, TitlesAndDatesFollowTheGame) {
    struct Case {
        GameStyle style;
        const char* date;
        const char* title;
        engine::Color3B colour;
        const char* shownDate;
    };
    // The day loses its leading zero, so "2017-01-02" becomes "JANUARY 2". Text that is not a
    // date, such as "soon", is shown unchanged.
    const Case cases[] = {
        {GAME_STYLE_HEAD_TO_HEAD, "2017-12-25", "CHALLENGE MODE: 5v5", engine::kColorWhite, "DECEMBER 25"},
        {GAME_STYLE_EXHIBITION, "2017-01-02", "CHALLENGE MODE: BATTLE", engine::kColorWhite, "JANUARY 2"},
        {GAME_STYLE_TOURNAMENT, "2017-07-04", "TOURNAMENT MODE", {234, 44, 4}, "JULY 4"},
        {GAME_STYLE_FRIENDLY, "soon", "FRIENDLY GAME", {0, 150, 225}, "soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GameSummary shown = game(1, c.style, {player(kMe, 1)});
        // The sheet takes its date from the event's name, so replacing that field is enough to
        // change the line.
        shown.event.name = c.date;
        engine::Node* backdrop = showGame(shown);
        EXPECT_EQ(labelNamed(backdrop, names::kTitle), c.title);
        EXPECT_EQ(dynamic_cast<engine::Label*>(backdrop->getChildByName(names::kTitle))->getColor(), c.colour);
        EXPECT_EQ(labelNamed(backdrop, names::kDate), c.shownDate);
    }
}

// The carded row counts to its plain 12 points, rests there, then climbs to 12 x 1.5 = 18. The
// other row has no boost and ends at its own 6.
TEST_F(ReplaySheetTest, ACardedRowCountsItsPointsThenItsBoost) {
    engine::Node* backdrop = showGame(game(1, GAME_STYLE_EXHIBITION,
                                           {player(kMe, 30, {lot("Carded", 12.0f, 1.5f), lot("Plain", 6.0f)}),
                                            player(kRival, 1)}));
    engine::Node* mine = column(backdrop, 0);
    EXPECT_EQ(labelNamed(mine, "lot0"), "A. CARDED");
    EXPECT_EQ(tileText(mine, 0), "0");
    engine.advance(1.0);
    EXPECT_EQ(tileText(mine, 0), "12");
    // At 1.4 s in all, the tile must still show 12: the pause keeps the plain points readable
    // before the boost starts. The next wait ends at 2.6 s, with the boost counted.
    engine.advance(0.4);
    EXPECT_EQ(tileText(mine, 0), "12") << "pauses";
    engine.advance(1.2);
    EXPECT_EQ(tileText(mine, 0), "18");
    EXPECT_EQ(tileText(mine, 1), "6");

    // The level badge and the ring tell a carded row from a plain one: without a card there is no
    // "lvl" child and the ring is the unowned picture. The casts to LotIcon depend on the sheet
    // using that class for its icon nodes.
    engine::Node* carded = part(mine, names::kIcon, 0);
    ASSERT_NE(carded, nullptr);
    EXPECT_EQ(labelNamed(carded, "lvl"), "LVL");
    EXPECT_EQ(labelNamed(carded, "level"), "5");
    engine::Node* plain = part(mine, names::kIcon, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getChildByName("lvl"), nullptr);
    EXPECT_EQ(static_cast<LotIcon*>(plain)->getRing()->getPictureName(), Tex::kLotRingUnowned);
    EXPECT_NE(static_cast<LotIcon*>(carded)->getRing()->getPictureName(), Tex::kLotRingUnowned);
}

// The order comes from points times boost, not from the slots: High is 10 x 1.2 = 12, Mid 8 and
// Low 4, although their slots are 2, 3 and 1. Rows start at y 1264 and step down by 160, which
// puts the second at 1104.
TEST_F(ReplaySheetTest, BattleRowsRankByBoostedValue160Apart) {
    engine::Node* backdrop = showGame(game(
        1, GAME_STYLE_EXHIBITION,
        {player(kMe, 30, {lot("Low", 4.0f, 1.0f, 1), lot("High", 10.0f, 1.2f, 2), lot("Mid", 8.0f, 1.0f, 3)}),
         player(kRival, 1)}));
    engine::Node* mine = column(backdrop, 0);
    EXPECT_EQ(labelNamed(mine, "lot0"), "A. HIGH");
    EXPECT_EQ(labelNamed(mine, "lot1"), "A. MID");
    EXPECT_EQ(labelNamed(mine, "lot2"), "A. LOW");
    EXPECT_FLOAT_EQ(part(mine, names::kIcon, 0)->getPositionY(), 1264);
    EXPECT_FLOAT_EQ(part(mine, names::kIcon, 1)->getPositionY(), 1104);
    EXPECT_FLOAT_EQ(part(mine, names::kIcon, 0)->getPositionX(), 105);

    // The largest value (10 x 1.2) is the whole bar.
    engine.advance(3.0);
    // Bars are read only after 3 s, when they have stopped growing. High's 12 sets the scale, so
    // its plain 10 points fill 10 x 100 / 12, about 83.3 percent, and its boost bar reaches 100.
    auto* base = dynamic_cast<engine::LoadingBar*>(part(mine, names::kBaseBar, 0));
    auto* boost = dynamic_cast<engine::LoadingBar*>(part(mine, names::kBoostBar, 0));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(boost, nullptr);
    EXPECT_NEAR(base->getPercent(), 10 * 100 / 12.0f, 0.01);
    EXPECT_NEAR(boost->getPercent(), 100, 0.01);
    EXPECT_EQ(base->getOpacity(), 255) << "battle bars stay bright";
    EXPECT_EQ(part(column(backdrop, 1), names::kBanner, 0), nullptr);
}

// Lots are given out of slot order, so the rows must be sorted by slot before they can face each
// other. Row 0 is then 10 against 8, row 1 is 7 x 1.5 = 10.5 against 12, and row 2 is 5 against 5.
TEST_F(ReplaySheetTest, FiveOnFiveRowsPairBySlotAndShowResultsAfterTheirBars) {
    engine::Node* backdrop = showGame(game(
        1, GAME_STYLE_HEAD_TO_HEAD,
        {player(kMe, 30, {lot("Third", 5.0f, 1.0f, 3), lot("First", 10.0f, 1.0f, 1), lot("Second", 7.0f, 1.5f, 2)}),
         player(kRival, 20, {lot("Two", 12.0f, 1.0f, 2), lot("One", 8.0f, 1.0f, 1), lot("Three", 5.0f, 1.0f, 3),
                             lot("Four", 1.0f, 1.0f, 4)})}));
    engine::Node* mine = column(backdrop, 0);
    engine::Node* theirs = column(backdrop, 1);
    EXPECT_EQ(labelNamed(mine, "lot0"), "A. FIRST");
    EXPECT_EQ(labelNamed(mine, "lot2"), "A. THIRD");
    EXPECT_EQ(labelNamed(theirs, "lot0"), "A. ONE");
    // Head-to-head rows stand 180 apart instead of a battle's 160, and the right column mirrors
    // the left across a width of 1080, so its icons sit at x 975.
    EXPECT_FLOAT_EQ(part(mine, names::kIcon, 1)->getPositionY(), 1264 - 180);
    EXPECT_FLOAT_EQ(part(theirs, names::kIcon, 0)->getPositionX(), 1080 - 105);

    // The two waits, to 2.4 s and then 2.6 s, bracket the moment at which banners appear and bars
    // dim.
    engine.advance(2.4);
    EXPECT_EQ(part(theirs, names::kBanner, 0), nullptr) << "not before 2.5 s";
    EXPECT_EQ(part(mine, names::kBaseBar, 0)->getOpacity(), 255);
    engine.advance(0.2);
    // Indexed by row and named from the signed-in user's side: a win, a loss and a tie.
    const std::vector<std::string> banners{"rs_results_base_win.png", "rs_results_base_loss.png",
                                           "rs_results_base_tie.png"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto* banner = dynamic_cast<engine::Sprite*>(part(theirs, names::kBanner, r));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getPictureName(), banners[static_cast<std::size_t>(r)]);
        EXPECT_FLOAT_EQ(banner->getPositionY(), 1264 - 180 * r - 20);
        // A result dims the bars on both sides to opacity 80, whoever won the row.
        for (engine::Node* side : {mine, theirs}) {
            EXPECT_EQ(part(side, names::kBaseBar, r)->getOpacity(), 80);
            EXPECT_EQ(part(side, names::kBoostBar, r)->getOpacity(), 80);
        }
    }
    EXPECT_EQ(part(theirs, names::kBanner, 3), nullptr) << "no row opposite the fourth";
    EXPECT_EQ(part(mine, names::kBanner, 0), nullptr) << "banners sit in the right column";
}

// Bars are scaled by the largest value, and here that is 0, even for the boosted lot (0 x 1.5), so
// there is nothing to divide by. Icons must still appear, while bars stay away and the 0 to 0 rows
// get no tie banner.
TEST_F(ReplaySheetTest, AnAllZeroGameDrawsNoBarsAndNoBanners) {
    engine::Node* backdrop = showGame(game(1, GAME_STYLE_HEAD_TO_HEAD,
                                           {player(kMe, 0, {lot("A", 0, 1.0f, 1), lot("B", 0, 1.5f, 2)}),
                                            player(kRival, 0, {lot("C", 0, 1.0f, 1), lot("D", 0, 1.0f, 2)})}));
    engine.advance(3.0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NE(part(column(backdrop, k), names::kIcon, 0), nullptr);
        EXPECT_EQ(part(column(backdrop, k), names::kBaseBar, 0), nullptr);
        EXPECT_EQ(part(column(backdrop, k), names::kBoostBar, 0), nullptr);
    }
    EXPECT_EQ(part(column(backdrop, 1), names::kBanner, 0), nullptr);
}

// The checks fall at 0.35 s, 1.55 s and 2.75 s in all. The teaser ends hidden but still in the
// tree, which is why its pointer can be read after the last wait.
TEST_F(ReplaySheetTest, TheTeaserRunsThroughItsTextsThenGoes) {
    engine::Node* backdrop = showGame(game(1, GAME_STYLE_EXHIBITION, {player(kMe, 1)}));
    auto* teaser = dynamic_cast<engine::Label*>(backdrop->getChildByName(names::kTeaser));
    ASSERT_NE(teaser, nullptr);
    engine.advance(0.35);
    EXPECT_EQ(teaser->getString(), "CALCULATING HOMERUNS");
    engine.advance(1.2);
    EXPECT_EQ(teaser->getString(), "CALCULATING STATS BOOST");
    EXPECT_TRUE(teaser->isVisible());
    engine.advance(1.2);
    EXPECT_FALSE(teaser->isVisible());
}

// The last argument of player is the finishing place, with 0 for the winner. The user comes second
// in the first game and must hear nothing new, then wins the second and must add exactly one play.
TEST_F(ReplaySheetTest, WinningPlaysTheWinnersSound) {
    const int before = timesPlayed("sound/lot_won.mp3");
    showGame(game(1, GAME_STYLE_EXHIBITION, {player(kMe, 5, {}, 1), player(kRival, 9, {}, 0)}));
    EXPECT_EQ(timesPlayed("sound/lot_won.mp3"), before);
    showGame(game(2, GAME_STYLE_EXHIBITION, {player(kMe, 9, {}, 0), player(kRival, 5, {}, 1)}));
    EXPECT_EQ(timesPlayed("sound/lot_won.mp3"), before + 1);
}

// With no players there is nothing to compare or animate, yet the header must be drawn. The 3 s
// wait runs past the times of the usual animations, and the same backdrop must still be there
// afterwards.
TEST_F(ReplaySheetTest, ASummaryWithoutPlayersDrawsOnlyItsHeader) {
    engine::Node* backdrop = showGame(game(1, GAME_STYLE_HEAD_TO_HEAD));
    EXPECT_EQ(labelNamed(backdrop, names::kTitle), "CHALLENGE MODE: 5v5");
    EXPECT_EQ(column(backdrop, 0), nullptr);
    engine.advance(3.0);
    EXPECT_EQ(replay->getSheetLayer()->getChildByName(names::kBackdrop), backdrop);
}

}  // namespace
