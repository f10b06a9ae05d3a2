/*
 * Plays a scripted rewarded video in the shop and checks that confirming its result leads to the
 * real home screen, with the new coin balance highlighted.
 */
#include <gtest/gtest.h>

#include "collection/shop_test_support.hpp"
#include "game/game_test_support.hpp"
#include "platform/plugins/desktop_plugins.hpp"
#include "protocol/message_id.hpp"
#include "shell/main_menu.hpp"
#include "ui/user_details.hpp"

namespace {

using ShopRoutesTest = WithGameRoutes<ShopTest>;

TEST_F(ShopRoutesTest, AWatchedVideosOkOpensTheHomeScreenWithTheCoinsBlinking) {
    // Starting from 100 makes the 500 checked at the end a value that must have arrived later.
    setWallet(100);
    RewardedVideo::init();
    platform::plugins::desktop::videoScript() = {true, "vid", 24.9f, true};
    ShopScreen* shop = openShop(ShopOpening::WATCH_VIDEO);
    awaitRequest(ID_AD_REWARD);
    ASSERT_TRUE(shop->getVideoResultDialog()->isVisible());

    tapDialogButton(*shop->getVideoResultDialog(), CustDialogBox::kTagLeftButton);
    auto* home = dynamic_cast<MainMenu*>(Global::getNetworkedLayer());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->topBar, nullptr);
    // Only the coin glow may be animating; the cash glow must stay still, since the video paid
    // coins.
    EXPECT_GT(home->topBar->findByName("coins_glow")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(home->topBar->findByName("cash_glow")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Global::rws[RewardType::COINS], 500) << "the home data brings the coins";
}

}  // namespace
