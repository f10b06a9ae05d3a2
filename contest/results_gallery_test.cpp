/*
 * Opens a results screen on a made-up game, taps through it and saves a picture of each step it
 * stops at. Saves are checked with EXPECT, so one failed write does not cost the later pictures,
 * and the closing stepsShown check proves that the walk reached the last step.
 */
#include <gtest/gtest.h>

#include <string>

#include "contest/results_screen_test_support.hpp"
#include "engine/render/scene_renderer.hpp"

// Pictures of the results screen's four steps, written to the gallery for a look.
namespace {

using namespace results_test;

class ResultsGalleryTest : public ResultsScreenTest {
protected:
    static bool save(const std::string& name) {
        return engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f});
    }
};

TEST_F(ResultsGalleryTest, TheFourStepsOfAFirstTimeUser) {
    server.setAnswer(ID_EVENT_MATCHUPS, {matchupsReply({{"7:30 PM", {"bos", "V", "lal", 2, 14}},
                                                        {"8:00 PM", {"mia", "@", "chi", 16, 5}},
                                                        {"9:00 PM", {"gsw", "V", "den", 10, 8}}})});
    std::vector<CardShape> mine = flatPicks(100, 3);
    mine[1].level = 7;
    mine[3].level = 14;
    mine[4] = {104, 2, 0, LotBase::kFlagFreeAgent};
    Results* screen = openPickGame(pickGame(GAME_STYLE_HEAD_TO_HEAD, mine, flatPicks(200, 2)), UserRank::PRO, true, 1);
    engine::Node* picture = screen->getStepPanel(ResultsStep::MATCHUPS);
    // The matchups arrive as a server reply that hides the spinner; ASSERT ends the test here if
    // none comes.
    ASSERT_TRUE(pumpUntil([&] { return !picture->getChildByTag(Results::kSpinnerTag)->isVisible(); }));
    // The tally and the pop-ins need 1.2 seconds, so an earlier picture would catch them half
    // done.
    engine.advance(2);
    EXPECT_TRUE(save("results_1_scores.png"));
    tapNext();
    EXPECT_TRUE(save("results_2_lineups.png"));
    tapNext();
    EXPECT_TRUE(save("results_3_date.png"));
    tapNext();
    EXPECT_TRUE(save("results_4_matchups.png"));
    EXPECT_EQ(stepsShown(*screen), "4 done");
}

TEST_F(ResultsGalleryTest, AnAuctionsLineups) {
    // Without the first-time setting there are two steps, so a single tap reaches the last.
    Setting::set(Setting::kIsFTU, false);
    Results* screen = openAuction(auctionGame(GAME_STYLE_EXHIBITION));
    tapNext();
    EXPECT_TRUE(save("results_auction_lineups.png"));
    EXPECT_EQ(stepsShown(*screen), "2 done");
}

}  // namespace
