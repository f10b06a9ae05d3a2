/*
 * Opens the rank pop-up through its route, as the program does, and steps the engine's clock to
 * check each stage of the animation. The times are chosen just before or just after a stage ends,
 * so a changed duration in the screen makes them fail. Other tests check the starting counts and
 * texts for several pairs of ranks, the achievements and the stored rank, and the tap that goes
 * home.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "social/post_event_progress.hpp"
#include "social/social_routes.hpp"
#include "ui/screen_test_support.hpp"

namespace {

// Registers the social routes, without which rankProgress would have no screen to open.
class PostEventProgressTest : public ScreenTest {
protected:
    PostEventProgressTest() { registerSocialRoutes(Global::routes); }

    PostEventProgress* open(UserRank previous, UserRank current, int trophies) {
        Global::rws = {{RewardType::TROPHIES, trophies}, {RewardType::COINS, 500}};
        start(StandInScreen::create("CrateCollect"));
        Global::routes.rankProgress.open(previous, current);
        engine.stepFrames(1);
        auto* popup = dynamic_cast<PostEventProgress*>(Global::getNetworkedLayer());
        EXPECT_NE(popup, nullptr);
        return popup;
    }

    // The next rank's name, the layer's one label.
    static std::string nextRankText(const PostEventProgress& popup) {
        const auto& children = popup.getNextRankLayer()->getChildren();
        auto* label = children.empty() ? nullptr : dynamic_cast<engine::Label*>(children.front());
        return label ? label->getString() : "<none>";
    }
};

TEST_F(PostEventProgressTest, ARankGainedCountsUpPopsTheNewRankAndShowsTheNext) {
    // Has to be set before open, since the achievement is unlocked while the pop-up is built.
    platform::desktop::script().googleConnected = true;
    PostEventProgress* popup = open(UserRank::PRO, UserRank::ALL_PRO, 450);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPopup()->getPictureName(), "popup_progression.png");
    EXPECT_EQ(popup->getRankLabel()->getString(), "PRO");
    // PRO starts at SEMI_PRO's threshold, 150.
    EXPECT_FLOAT_EQ(popup->getCountStart(), 150);
    EXPECT_EQ(Setting::get(Setting::kLastChallenge), 3);
    EXPECT_EQ(platform::desktop::calls().unlockedAchievements,
              std::vector<std::string>{PostEventProgress::kRankAchievementIds[3]});
    EXPECT_EQ(popup->getEarnLabel(), nullptr);

    engine.advance(0.5);
    // Half of the run should give about 300; the loose bounds allow for the frame steps.
    const int halfway = std::stoi(popup->getCountLabel()->getString());
    EXPECT_GT(halfway, 150);
    EXPECT_LT(halfway, 450);
    EXPECT_FALSE(popup->isReady());

    // Now at about 1.05 s: the 1 s count is over, but the 0.2 s pop is still running, so the scale
    // is above 1.
    engine.advance(0.55);
    EXPECT_TRUE(popup->isReady());
    EXPECT_EQ(popup->getCountLabel()->getString(), "450");
    const engine::Rect count = popup->getCountLabel()->getBoundingBox();
    EXPECT_FLOAT_EQ(popup->getTrophyIcon()->getPositionX(), count.getMinX() - 20) << "its top-right corner left of the count";
    EXPECT_FLOAT_EQ(popup->getTrophyIcon()->getPositionY(), count.getMaxY());
    EXPECT_EQ(popup->getRankLabel()->getString(), "ALL-PRO");
    EXPECT_GT(popup->getRankLabel()->getScale(), 1.0f) << "pops";
    EXPECT_FALSE(popup->getNextRankLayer()->isVisible());
    // At about 1.3 s the pop has ended, while the next rank still waits for the 2 s mark.
    engine.advance(0.25);
    EXPECT_FLOAT_EQ(popup->getRankLabel()->getScale(), 1.0f);

    engine.advance(1.0);
    EXPECT_TRUE(popup->getNextRankLayer()->isVisible());
    EXPECT_EQ(nextRankText(*popup), "ELITE");
    // About 4.4 s in all, past the end of the 2 s fade that began at 2 s.
    engine.advance(2.1);
    EXPECT_EQ(popup->getNextRankLayer()->getOpacity(), 255);
}

TEST_F(PostEventProgressTest, NoRankGainedShowsWhatIsMissingAfterTwoSeconds) {
    PostEventProgress* popup = open(UserRank::ALL_PRO, UserRank::ALL_PRO, 800);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPopup()->getPictureName(), "popup_progression_norank.png");
    // The count starts at PRO's threshold, 400, although the rank has not changed.
    EXPECT_FLOAT_EQ(popup->getCountStart(), 400);
    ASSERT_NE(popup->getEarnLabel(), nullptr);
    EXPECT_EQ(popup->getEarnLabel()->getString(), "EARN 200 MORE TROPHIES TO RANK UP");
    // 1.9 s is just short of the 2 s wait, and the next step of 0.2 s crosses it.
    engine.advance(1.9);
    EXPECT_FALSE(popup->getEarnLabel()->isVisible());
    EXPECT_EQ(popup->getRankLabel()->getScale(), 1.0f) << "no pop";
    engine.advance(0.2);
    EXPECT_TRUE(popup->getEarnLabel()->isVisible());
    engine.advance(2.0);
    EXPECT_EQ(popup->getEarnLabel()->getOpacity(), 255);
    EXPECT_TRUE(platform::desktop::calls().unlockedAchievements.empty()) << "not connected to Google";
}

TEST_F(PostEventProgressTest, CountsStartWhereThePreviousRankBegins) {
    struct Case {
        UserRank previous, current;
        int trophies;
        float countStart;
        const char* nextRank;
        const char* earn;
    };
    // The second case is a fall in rank: the count runs down from 1000 to 300, and PRO ends at
    // 400, so 100 are missing. LEGEND ends at 15,000, so 9,000 leave 6,000. The earn line is null
    // where a rank was gained and at GOAT.
    const Case cases[] = {
        {UserRank::ROOKIE, UserRank::SEMI_PRO, 60, 0, "PRO", nullptr},
        {UserRank::ELITE, UserRank::PRO, 300, 1000, "ALL-PRO", "EARN 100 MORE TROPHIES TO RANK UP"},
        {UserRank::HOF, UserRank::GOAT, 30000, 15000, "NONE", nullptr},
        {UserRank::GOAT, UserRank::GOAT, 40000, 30000, "NONE", nullptr},
        {UserRank::LEGEND, UserRank::LEGEND, 9000, 8000, "HOF", "EARN 6,000 MORE TROPHIES TO RANK UP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextRank);
        PostEventProgress* popup = open(c.previous, c.current, c.trophies);
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->getCountStart(), c.countStart);
        EXPECT_EQ(nextRankText(*popup), c.nextRank);
        if (c.earn) {
            ASSERT_NE(popup->getEarnLabel(), nullptr);
            EXPECT_EQ(popup->getEarnLabel()->getString(), c.earn);
        } else {
            EXPECT_EQ(popup->getEarnLabel(), nullptr);
        }
        // Just past the 1 s count, when the label must show the exact amount of the wallet.
        engine.advance(1.1);
        EXPECT_EQ(popup->getCountLabel()->getString(), std::to_string(c.trophies));
    }
}

TEST_F(PostEventProgressTest, AchievementsOnlyForRanksOneToFiveWithGoogleConnected) {
    platform::desktop::script().googleConnected = true;
    for (int rank = 0; rank <= 10; ++rank) {
        SCOPED_TRACE(rank);
        // The list of unlocked ids grows over the whole loop, so each rank is compared with the
        // length before it.
        const std::size_t before = platform::desktop::calls().unlockedAchievements.size();
        open(UserRank::ROOKIE, static_cast<UserRank>(rank), 0);
        const auto& unlocked = platform::desktop::calls().unlockedAchievements;
        if (rank >= 1 && rank <= 5) {
            ASSERT_EQ(unlocked.size(), before + 1);
            EXPECT_EQ(unlocked.back(), PostEventProgress::kRankAchievementIds[static_cast<std::size_t>(rank)]);
            EXPECT_EQ(unlocked.back().size(), 18u);
        } else {
            EXPECT_EQ(unlocked.size(), before);
        }
        // The rank is stored for all values, including those without an achievement.
        EXPECT_EQ(Setting::get(Setting::kLastChallenge), rank);
    }
}

TEST_F(PostEventProgressTest, OnlyTheFirstTapAfterTheCountUpGoesHome) {
    PostEventProgress* popup = open(UserRank::PRO, UserRank::PRO, 200);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->acceptGlobalMessages());
    // 0.9 s is before the end of the count, so `ready` is still false and the tap must do nothing.
    engine.advance(0.9);
    engine.tap({540, 300});
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), popup) << "not ready yet";

    engine.advance(0.2);
    std::size_t homes = 0;
    // Replaces the home route with one that counts how often it is opened.
    Global::routes.home.registerScreen([&homes](const HomeOpening&) -> NetworkedLayer* {
        ++homes;
        return StandInScreen::create("MainMenu");
    });
    // Two taps without a frame between them: the old screen is still in place for the second, and
    // only `leaving` stops it from opening home again.
    engine.tap({540, 300});
    engine.tap({540, 300});
    engine.stepFrames(1);
    EXPECT_EQ(homes, 1u);
    EXPECT_EQ(currentScreenName(), "MainMenu");
}

}  // namespace
