#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/global.hpp"
#include "collection/shop_test_support.hpp"
#include "platform/plugins/desktop_plugins.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace {

namespace video = platform::plugins::desktop;
using Tag = CustDialogBox::Tag;

struct AdReward {
    std::string adName;
    std::string placement;
    Rewards granted;
};

// Reads back with the serializer function the shop writes with, so names and amount are compared
// as they were sent.
AdReward read(torvinet::packet message) {
    AdReward read;
    Serializer::adReward(false, message, read.adName, read.placement, read.granted);
    return read;
}

class ShopVideoTest : public ShopTest {
protected:
    ShopVideoTest() { RewardedVideo::init(); }
};

// Each case checks the message first and the dialog second, because the message is sent whether or
// not the video succeeded.
TEST_F(ShopVideoTest, TheRewardIsReportedWhateverItsResultAndTheResultDialogSaysHowItWent) {
    struct Case {
        float amount;
        bool success;
        std::int32_t coins;
        const char* line1;
        const char* line2;
        const char* button;
    };
    // The amounts cover the conversion's edges: fractions are cut towards zero, so 24.9 gives 24
    // and -3.7 gives -3; NaN gives 0; and 1e12 stops at the largest 32-bit value.
    const Case cases[] = {
        {24.9f, true, 24, "THANKS FOR WATCHING!", "24 COINS AWARDED!", "OK"},
        {24.9f, false, 24, "OOPS, PROCESSING INCOMPLETE", "PLEASE TRY AGAIN", "EXIT"},
        {std::nanf(""), true, 0, "THANKS FOR WATCHING!", "0 COINS AWARDED!", "OK"},
        {1e12f, true, std::numeric_limits<std::int32_t>::max(), "THANKS FOR WATCHING!", "2147483647 COINS AWARDED!",
         "OK"},
        {-3.7f, false, -3, "OOPS, PROCESSING INCOMPLETE", "PLEASE TRY AGAIN", "EXIT"},
    };
    std::size_t sent = 0;
    setWallet(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        video::videoScript() = {true, "vid", c.amount, c.success};
        // Opened this way, the shop starts the video itself, so the test makes no call to
        // startWatchAds.
        ShopScreen* shop = openShop(ShopOpening::WATCH_VIDEO);
        EXPECT_EQ(video::videoCalls().placementsPlayed.back(), "KWOP_ANDROID_20170724");

        const AdReward reward = read(awaitRequest(ID_AD_REWARD, ++sent));
        EXPECT_EQ(reward.adName, "vid");
        EXPECT_EQ(reward.placement, "KWOP_ANDROID_20170724");
        EXPECT_EQ(reward.granted, (Rewards{{RewardType::COINS, c.coins}}));
        CustDialogBox* result = shop->getVideoResultDialog();
        ASSERT_TRUE(result->isVisible());
        EXPECT_EQ(line(*result, Tag::kTagLine1), c.line1);
        EXPECT_EQ(line(*result, Tag::kTagLine2), c.line2);
        EXPECT_EQ(line(*result, Tag::kTagLeftCaption), c.button);
        EXPECT_FALSE(shop->getChildByTag(ShopScreen::kTagSpinner)->isVisible());
        EXPECT_EQ(Global::rws[RewardType::COINS], 500) << "the home data brings the coins";
        EXPECT_NE(log.text().find("info vid ad KWOP_ANDROID_20170724 gets reward amount"), std::string::npos);

        tapDialogButton(*result, Tag::kTagLeftButton);
        // The button's callback differs by result: OK opens the main menu, EXIT only closes the
        // dialog.
        EXPECT_EQ(currentScreenName(), c.success ? "MainMenu" : "ShopScreen");
        // Success leaves the dialog showing, as its callback opens home without hiding it; failure
        // hides it and stays in the shop.
        EXPECT_EQ(result->isVisible(), c.success);
        engine.stepFrames(1);
    }
}

TEST_F(ShopVideoTest, AVideoThatDoesNotLoadShowsTheUnavailableNoticeAndHidesTheSpinner) {
    video::videoScript().available = false;
    ShopScreen* shop = openShop();
    shop->startWatchAds();
    // The ad's answer arrives with the next frame, so the spinner can be seen before it and is
    // gone after it.
    EXPECT_TRUE(shop->getChildByTag(ShopScreen::kTagSpinner)->isVisible());
    engine.stepFrames(1);
    EXPECT_FALSE(shop->getChildByTag(ShopScreen::kTagSpinner)->isVisible());
    CustDialogBox* notice = shop->getVideoUnavailableDialog();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(line(*notice, Tag::kTagLine1), "ADS CURRENTLY UNAVAILABLE.");
    EXPECT_EQ(line(*notice, Tag::kTagLine2), "PLEASE TRY AGAIN LATER.");
    EXPECT_NE(log.text().find("info desktop ad KWOP_ANDROID_20170724 had action LOAD_FAILED"), std::string::npos);
    EXPECT_FALSE(shop->getVideoResultDialog()->isVisible());
    tapDialogButton(*notice, Tag::kTagLeftButton);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ShopVideoTest, CallbacksAfterTheShopIsGoneAreDropped) {
    ShopScreen* shop = openShop();
    shop->startWatchAds();
    // The video's callbacks are on their way when the user leaves for the deck.
    Global::routes.deck.open();
    // Leaving the shop must clear the listener, or a late callback would reach a screen that is
    // gone.
    EXPECT_EQ(RewardedVideo::getListener(), nullptr);
    // One callback of each kind is fired: the reward would otherwise send a message and the action
    // would open a notice.
    video::fireRewardAction("late", "KWOP_ANDROID_20170724", 50, true);
    video::fireAdAction("late", "KWOP_ANDROID_20170724", AdAction::LOAD_FAILED);
    settle();
    EXPECT_EQ(currentScreenName(), "DeckPlayerScreen");
    EXPECT_EQ(server.requestCount(ID_AD_REWARD), 0u);
    EXPECT_NE(log.text().find("info Rewarded-video reward dropped: no listener"), std::string::npos);
}

// For a moment both shops exist. The old one's departure must not remove the listener the new one
// has set.
TEST_F(ShopVideoTest, AShopOpenedFromAShopKeepsListening) {
    ShopScreen* first = openShop();
    ShopScreen* second = openShop(ShopOpening::AT_END);
    ASSERT_NE(first, second);
    EXPECT_EQ(RewardedVideo::getListener(), second);
    // Checks delivery as well as registration: the notice has to open on the second shop.
    video::fireAdAction("n", "p", AdAction::LOAD_FAILED);
    engine.stepFrames(1);
    EXPECT_TRUE(second->getVideoUnavailableDialog()->isVisible());
}

}  // namespace
