/*
 * Tests the home screen from its first requests to the buttons that lead away from it. The fixture
 * starts the screen with nothing delivered, so a test sees the waiting state until it sends a home
 * reply. Most tests then change a few HomeData fields, deliver them and compare labels, buttons
 * and the shared wallet with what was sent. Several replies may go to the same screen, which has
 * to update what it already shows.
 */
#include "shell/main_menu.hpp"

#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "shell/giveaway.hpp"
#include "shell/main_menu_test_support.hpp"
#include "ui/golden_dump_test_support.hpp"
#include "ui/user_details.hpp"

namespace {

using MainMenuTest = HomeScreenTest;

TEST_F(MainMenuTest, StartsAskingForItsDataWithTheDataButtonsDisabled) {
    // The comparison is exact, so an extra request or a different order at start-up fails here.
    EXPECT_EQ(sentMessages(), (std::vector<std::string>{"ID_HOME", "ID_USER_DETAILS"}));
    EXPECT_TRUE(home->acceptGlobalMessages());
    EXPECT_FALSE(home->playButton->isEnabled());
    EXPECT_FALSE(home->freeCoinsButton->isEnabled());
    // In progress is the only lineup button that waits for the reply, because it may open only
    // when the reply counts at least one game for it.
    EXPECT_FALSE(lineupButton(MainMenu::kTagInProgress)->isEnabled());
    EXPECT_TRUE(lineupButton(MainMenu::kTagUpcoming)->isEnabled());
    EXPECT_TRUE(lineupButton(MainMenu::kTagResults)->isEnabled());
}

TEST_F(MainMenuTest, HomeReplyDrawsTheScreen) {
    HomeData data;
    data.slots = {{1, 0, 0, 0, {UserRank::PRO, CardPackType::RARE, {}, {}}},
                  {2, 0, 1, 5400, {UserRank::ROOKIE, CardPackType::COMMON, {}, {}}},
                  {3, 0, 1, 0, {UserRank::MVP, CardPackType::UNCOMMON, {}, {}}},
                  {4, 1, 0, 0, {}}};
    // With 900 of 3600 seconds left the training is 75 percent done, so the dump includes a partly
    // filled bar.
    data.trainingDuration = 3600;
    data.trainingSecondsLeft = 900;
    deliverHome(data);

    // The 500 coins come from HomeData's default wallet, and the reply must store them in the
    // global wallet.
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 500);
    EXPECT_TRUE(home->playButton->isEnabled());
    EXPECT_TRUE(home->freeCoinsButton->isEnabled());
    EXPECT_TRUE(lineupButton(MainMenu::kTagInProgress)->isEnabled());
    // Taken before the top bar is removed, so the picture still shows the whole screen.
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/main_menu_home.png"));
    // The top bar has its own golden dump; its avatar picture depends on what earlier tests loaded.
    home->topBar->removeFromParent();
    expectGoldenDump(home, "main_menu_home.txt");
}

// The fixture's user has chosen no avatar (index 0): the top bar shows the default logo.
TEST_F(MainMenuTest, DefaultUserAsksForNoMissingPicture) {
    ASSERT_EQ(Global::me()->avatar, 0);
    deliverHome(HomeData{});
    // Stepping and drawing come before the log is read, so that a picture requested only at draw
    // time is caught as well.
    engine.stepFrames(3);
    engine::renderScene(*engine.director().getRunningScene());

    auto* avatar = dynamic_cast<engine::Button*>(home->topBar->getChildByName("avatar"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getPictureName(engine::ButtonPicture::Normal), "nba_logos/default_logo.png");
    EXPECT_EQ(log.text().find("Unable to load the picture"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("missing"), std::string::npos) << log.text();
}

TEST_F(MainMenuTest, CountersShowTheSummaryAndAnEmptyInProgressPageCannotOpen) {
    struct Case {
        std::int32_t inProgress;
        const char* shown;
        bool enabled;
    };
    // Zero is shown differently by page: upcoming prints "0", while in progress goes blank and
    // disables its button. The second case reuses the same screen, so a later reply with 4 games
    // must enable the button again.
    for (const Case& c : {Case{0, "", false}, Case{4, "4", true}}) {
        SCOPED_TRACE(c.inProgress);
        HomeData data;
        // Pages are ordered upcoming, in progress, results. Page 2 is left at its default of 5
        // games, which the results counter must show.
        data.summary.pages[1].games = c.inProgress;
        data.summary.pages[0].games = 0;
        deliverHome(data);
        EXPECT_EQ(home->upcomingCountLabel->getString(), "0");
        EXPECT_EQ(home->inProgressCountLabel->getString(), c.shown);
        EXPECT_EQ(home->resultsCountLabel->getString(), "5");
        EXPECT_EQ(lineupButton(MainMenu::kTagInProgress)->isEnabled(), c.enabled);
    }
}

TEST_F(MainMenuTest, TrainingButtonOpensTraining) {
    // No home reply has been delivered, so this button must work while the data is still awaited.
    tapOn(*home->trainingButton);
    EXPECT_EQ(currentScreenName(), "Training");
}

TEST_F(MainMenuTest, TrainingCountdownRunsEachSecondAndALaterReplyWithoutTrainingRemovesIt) {
    HomeData data;
    data.trainingDuration = 100;
    data.trainingSecondsLeft = 40;
    deliverHome(data);
    auto* bar = dynamic_cast<engine::LoadingBar*>(home->trainingButton->getChildByTag(MainMenu::kTagTrainingBar));
    const engine::Node* label = home->trainingButton->getChildByTag(MainMenu::kTagTrainingLabel);
    ASSERT_NE(bar, nullptr);
    // The bar shows time used, not time left: (100 - 40) / 100 gives 60 percent, and ten seconds
    // later (100 - 30) / 100 gives 70.
    EXPECT_FLOAT_EQ(bar->getPercent(), 60);
    EXPECT_EQ(textOf(label), "00:40");

    // The extra 0.05 seconds carries the clock just past the tenth tick, so the test does not
    // depend on rounding at the boundary.
    engine.advance(10.05);
    EXPECT_EQ(home->trainingSecondsLeft, 30);
    EXPECT_FLOAT_EQ(bar->getPercent(), 70);
    engine.advance(31);
    EXPECT_EQ(textOf(label), "COMPLETE");

    // A duration of 0 means no training, whatever the seconds say; 999 is there to show that it is
    // ignored. This reply removes the button's children, so the bar and label pointers must not be
    // used after it.
    data.trainingDuration = 0;
    data.trainingSecondsLeft = 999;
    deliverHome(data);
    EXPECT_EQ(home->trainingButton->getChildrenCount(), 0u);
    const std::int64_t left = home->trainingSecondsLeft;
    engine.advance(3);
    EXPECT_EQ(home->trainingSecondsLeft, left) << "nothing counts without a training";
}

TEST_F(MainMenuTest, StatusTickerShowsTheStatusWithoutItsLastCharacter) {
    // The status is set before a second screen is created, and that new screen is the one
    // searched; the fixture's home still points to the first.
    Global::setStatus("SERVER MAINTENANCE!");
    auto* fresh = start(MainMenu::create());
    bool found = false;
    for (const engine::Node* child : fresh->getChildren())
        if (textOf(child) == "SERVER MAINTENANCE") found = child->isVisible();
    EXPECT_TRUE(found);
}

// Which screen or pop-up the first home reply leads to, first match only.

TEST_F(MainMenuTest, IgnoredIdsChangeNothing) {
    deliverHome(HomeData{});
    const Rewards wallet = Global::rws;
    for (std::uint8_t id : {40, 41, 42, 43, 98}) {
        torvinet::packet p;
        // The body is a well-formed claim of 77 coins, and the id is replaced after the serializer
        // has filled the packet. If one of these ids were handled as a claim, the wallet
        // comparison would catch it.
        Rewards someBody{{RewardType::COINS, 77}};
        Serializer::freeCoinsClaimResp(true, p, someBody);
        p.id = id;
        deliver(p);
    }
    EXPECT_EQ(Global::rws, wallet);
    EXPECT_EQ(home->upcomingCountLabel->getString(), "3");
    EXPECT_FALSE(home->slotMessageDialog->isVisible());
    EXPECT_EQ(Global::getNetworkedLayer(), home);
}

TEST_F(MainMenuTest, LeaderboardButtonOpensThePlayerLeaderboard) {
    for (engine::Node* child : home->getChildren()) {
        auto* button = dynamic_cast<engine::Button*>(child);
        if (button && button->getPictureName(engine::ButtonPicture::Normal) == "home_leaderboard.png") {
            tapOn(*button);
            // The tap can replace the screen whose children are being walked, so the loop must end
            // here.
            break;
        }
    }
    EXPECT_EQ(currentScreenName(), "GlobalLeaderboardScreen");
}

}  // namespace
