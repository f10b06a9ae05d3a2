/*
 * Checks the home screen's collector and popups from the outside: home data is delivered, time is
 * moved on, buttons are tapped, and then the screen's members, the stored settings and the sent
 * messages are read. Some cases start a second screen to see what carries over through the
 * settings. Coins, seconds and waits are exact numbers, so a change to the collector's rate or to
 * a wait shows up here.
 */
#include <gtest/gtest.h>

#include "foundation/constants_lookup.hpp"
#include "shell/main_menu_test_support.hpp"
#include "ui/user_details.hpp"

namespace {

class HomePopupsTest : public HomeScreenTest {
protected:
    // Wall time passes at once; the per-second update then sees all of it in one call.
    void passSeconds(double seconds) {
        engine.clock().advance(seconds);
        engine.stepFrames(1);
    }
    // Reads the picture of the unpressed state; the pressed one isn't checked.
    std::string collectorPicture() const {
        return home->freeCoinsButton->getPictureName(engine::ButtonPicture::Normal);
    }
    // A glow counts as blinking while it has an action running, so this has to be read before the
    // animation ends.
    bool blinking(const char* glow) const { return home->topBar->findByName(glow)->getNumberOfRunningActions() > 0; }
};

// One coin takes 144 seconds, so 3600 seconds make 25, 7056 make 49 and 7200 make the full 50. The
// two taps fall on either side of full: the first must offer the video, the second must send the
// claim.
TEST_F(HomePopupsTest, CollectorFillsOverTwoHoursAndPaysBlinkingTheCoins) {
    HomeData data;
    data.freeCoinsBase = 0;
    deliverHome(data);
    EXPECT_EQ(home->freeCoinsAmount, 0);
    EXPECT_EQ(collectorPicture(), "home_goldcollector_watch.png");

    passSeconds(3600);
    EXPECT_EQ(home->freeCoinsAmount, 25);
    passSeconds(3456);
    EXPECT_EQ(home->freeCoinsAmount, 49);
    tapOn(*home->freeCoinsButton);
    EXPECT_TRUE(home->watchAdDialog->isVisible()) << "49 offers the video";
    tapDialogButton(home->watchAdDialog, CustDialogBox::kTagLeftButton);
    EXPECT_EQ(sentCount(ID_FREE_COINS_CLAIM), 0u);

    passSeconds(144);
    EXPECT_EQ(home->freeCoinsAmount, 50);
    EXPECT_EQ(collectorPicture(), "home_goldcollector_full.png");
    tapOn(*home->freeCoinsButton);
    awaitSent(ID_FREE_COINS_CLAIM);
    EXPECT_FALSE(home->freeCoinsButton->isEnabled()) << "no second claim while one is out";

    torvinet::packet reply;
    // 550 is the whole balance after the claim, which is why the wallet is expected to equal it
    // and not to grow by it.
    Rewards paid{{RewardType::COINS, 550}};
    Serializer::freeCoinsClaimResp(true, reply, paid);
    deliver(reply);
    EXPECT_EQ(Global::rws.at(RewardType::COINS), 550);
    EXPECT_TRUE(blinking("coins_glow"));
    EXPECT_TRUE(home->freeCoinsButton->isEnabled());
    EXPECT_EQ(home->freeCoinsAmount, 0);
    EXPECT_EQ(collectorPicture(), "home_goldcollector_watch.png");
}

// The baseline counts from the moment the data arrives, so -3600 stands for an hour already
// collected, half of the two hours needed.
TEST_F(HomePopupsTest, ABaselineInThePastStartsTheCollectorPartlyFull) {
    HomeData data;
    data.freeCoinsBase = -3600;
    deliverHome(data);
    EXPECT_EQ(home->freeCoinsAmount, 25);
}

TEST_F(HomePopupsTest, WatchingAnAdOpensTheShopWithAVideo) {
    deliverHome(HomeData{});
    tapOn(*home->freeCoinsButton);
    tapDialogButton(home->watchAdDialog, CustDialogBox::kTagRightButton);
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "ShopScreen");
}

TEST_F(HomePopupsTest, ShowRewardsBlinksOnlyWhatWasPaid) {
    // Coins are listed with 0 and cash isn't listed at all; both must be treated as not paid.
    home->showRewards({{RewardType::TICKETS, 2}, {RewardType::COINS, 0}});
    EXPECT_TRUE(blinking("tickets_glow"));
    EXPECT_FALSE(blinking("coins_glow"));
    EXPECT_FALSE(blinking("cash_glow"));
}

TEST_F(HomePopupsTest, PushPopupAnswersAreStored) {
    struct Case {
        int tapped;
        std::int32_t allow;
        std::int32_t times;
    };
    for (const Case& c : {Case{CustDialogBox::kTagLeftButton, -1, 1}, Case{CustDialogBox::kTagRightButton, 1, 0}}) {
        // Both settings are reset and a new screen is started for each answer, so the second case
        // can't pass on what the first one left behind. The -1 has to survive a NO.
        Setting::set(Setting::kAllowPushNotifs, -1);
        Setting::set(Setting::kPushRequestTimes, 0);
        home = start(MainMenu::create());
        deliverHome(HomeData{});
        engine.advance(1.1);
        ASSERT_TRUE(home->pushDialog->isVisible());
        EXPECT_EQ(dialogLines(home->pushDialog), (std::vector<std::string>{"GET NOTIFIED", "WHEN RESULTS ARE TALLIED?"}));
        tapDialogButton(home->pushDialog, c.tapped);
        EXPECT_FALSE(home->pushDialog->isVisible());
        EXPECT_EQ(Setting::get(Setting::kAllowPushNotifs), c.allow);
        EXPECT_EQ(Setting::get(Setting::kPushRequestTimes), c.times);
    }
}

TEST_F(HomePopupsTest, RatingLaterComesBackAfterItsWait) {
    // The run count and the trophies are set high so that the rating popup comes up as soon as the
    // home data arrives.
    Setting::setTimesThisVersionRun(100);
    HomeData data;
    data.wallet[RewardType::TROPHIES] = 5000;
    // The screen keeps no member for this dialog, so it is looked up among the children by type,
    // visibility and first line. An answered dialog is still a child but hidden, and so isn't
    // found.
    auto ratingDialog = [&]() -> CustDialogBox* {
        for (engine::Node* child : home->getChildren())
            if (auto* dialog = dynamic_cast<CustDialogBox*>(child);
                dialog && dialog->isVisible() && dialogLines(dialog).front() == "ENJOYING VANTRY?")
                return dialog;
        return nullptr;
    };
    deliverHome(data);
    CustDialogBox* rating = ratingDialog();
    ASSERT_NE(rating, nullptr);
    tapDialogButton(rating, CustDialogBox::kTagLeftButton);
    EXPECT_EQ(Setting::get(Setting::kRatingRequestWaitPeriod), 600'000);
    EXPECT_EQ(ratingDialog(), nullptr);

    home = start(MainMenu::create());
    deliverHome(data);
    EXPECT_EQ(ratingDialog(), nullptr) << "too soon";
    // The clock moves by exactly the stored wait, so the popup has to return when the wait is just
    // over.
    engine.clock().advance(600'000);
    // The jump crosses several days, so the giveaway date is brought up to the new day before the
    // screen is built.
    Setting::set(Setting::kLastGiveaway, Util::localDate());
    home = start(MainMenu::create());
    deliverHome(data);
    EXPECT_NE(ratingDialog(), nullptr);
}

TEST_F(HomePopupsTest, RankTableListsEachRanksThresholdAndCloses) {
    home->showUserRankLevels();
    engine::Node* cover = home->getChildren().back();
    for (engine::Node* child : home->getChildren())
        if (child->getLocalZOrder() == 4) cover = child;
    engine::Node* table = cover->getChildren().front();
    std::vector<std::string> shown;
    for (engine::Node* label : table->getChildren()) shown.push_back(textOf(label));
    // Ten ranks and the closing 0 make 11 labels, with the highest threshold first.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.front(), "30,000");
    EXPECT_EQ(shown[9], "40");
    EXPECT_EQ(shown.back(), "0");
    tapOn(*cover->getChildren().back());
    EXPECT_FALSE(cover->isVisible());
}

}  // namespace
