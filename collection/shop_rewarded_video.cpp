/*
 * Plays a rewarded video and turns its callbacks into dialogs. Starting shows the spinner, and the
 * next ad action hides it, whatever that action is. A reward is reported to the server with its
 * coins and then shown in the result dialog, whose one button leads home or back to the shop. The
 * wallet is not changed here.
 */
#include "collection/shop_screen.hpp"

#include "client/global.hpp"
#include "engine/node.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/saturating.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

constexpr CurrencyFlowType kFlowEarn = 0;
constexpr CurrencyFlowSource kSourceAdReward = 2;

}  // namespace

void ShopScreen::startWatchAds() {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(true);
    RewardedVideo::playAd(kAdPlacement);
}

void ShopScreen::onAdAction(const std::string& adName, const std::string& placement, AdAction action) {
    gameLog().info("{} ad {} had action {}", adName, placement, adActionName(action));
    if (action == AdAction::LOAD_FAILED) videoUnavailable->setVisibleDialogBox(true);
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
}

void ShopScreen::onRewardAction(const std::string& adName, const std::string& placement, float amount, bool success) {
    gameLog().info("{} ad {} gets reward amount {} for result {}", adName, placement, amount, success);
    // The service's amount may be anything a float holds.
    const std::int32_t coins = truncateSaturated<std::int32_t>(amount);
    // The serializer takes its arguments by non-const reference, so the constant names are copied
    // first.
    std::string name = adName;
    std::string where = placement;
    Rewards granted{{RewardType::COINS, coins}};
    torvinet::packet message;
    Serializer::adReward(true, message, name, where, granted);
    Global::send(message);
    completeWatchAds(success, coins);
}

void ShopScreen::completeWatchAds(bool success, std::int32_t coins) {
    if (success) {
        videoResult->setDialogBox("THANKS FOR WATCHING!", std::to_string(coins) + " COINS AWARDED!", "OK", "",
                                  CustDialogBox::kModeOneButton);
        // Captures the coins by value, since the callback runs later, when the button is touched.
        // The coins travel with the home opening as collected.
        videoResult->firstCallback = [coins] {
            Analytics::watch_ad(coins);
            Analytics::currency_flow(kFlowEarn, 0, coins, kSourceAdReward, 0, 0, 0, CardTier::FLAT);
            Global::routes.home.open(HomeOpening{.collected = Rewards{{RewardType::COINS, coins}}});
        };
    } else {
        videoResult->setDialogBox("OOPS, PROCESSING INCOMPLETE", "PLEASE TRY AGAIN", "EXIT", "",
                                  CustDialogBox::kModeOneButton);
        videoResult->firstCallback = [this] { videoResult->setVisibleDialogBox(false); };
    }
    videoResult->setVisibleDialogBox(true);
}
