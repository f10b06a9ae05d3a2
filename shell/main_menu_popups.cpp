/*
 * Runs the home screen's free coins collector, its popups, the double down bet and the rank table.
 * The collector's amount is worked out again from a fetch time and a baseline, and that stored
 * amount decides whether a tap claims coins or offers a video. Dialogs are built hidden or shown
 * on demand, and their button callbacks write settings, change screen or send a request. Claims
 * and bets are finished by their reply handlers, which update the global wallet, the top bar and
 * the analytics. The double down dialog is shared by all game blocks, which load it with a game id
 * and a bet before they show it.
 */
#include "shell/main_menu.hpp"

#include <climits>

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "shell/double_down_diag.hpp"
#include "shell/link_devices.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/user_details.hpp"

using namespace main_menu_widgets;

namespace {

// Both waits are in seconds: about 29 days after the player agrees to rate, and just under 7 days
// after LATER.
constexpr std::int32_t kRatedWait = 2'500'000;
constexpr std::int32_t kRatingLaterWait = 600'000;
constexpr CurrencyFlowType kEarn = 0;
constexpr CurrencyFlowType kSpend = 2;
constexpr CurrencyFlowSource kFreeCoinsSource = 5;
constexpr CurrencyFlowSource kDoubleDownSource = 11;

// Returns null when the dialog can't be created, so callers have to test the result before they
// set it up.
CustDialogBox* addDialog(engine::Node& parent, int z) {
    CustDialogBox* dialog = CustDialogBox::create();
    if (dialog) parent.addChild(dialog, z);
    return dialog;
}

}  // namespace


void MainMenu::updateGiveaway() {
    // A fetch time of zero means there is no starting point yet, so the amount and pictures stay
    // as they are.
    if (freeCoinsFetchTime == 0) return;
    // The collector's age is the time since the fetch less the baseline, so a negative baseline
    // means a head start: right after a fetch, -3600 gives 3600 seconds. The baseline comes from
    // the server and can be extreme, hence the saturating subtraction.
    freeCoinsAmount = static_cast<float>(
        calculateGiveaway(saturatingSubtract<std::int64_t>(nowSeconds() - freeCoinsFetchTime, freeCoinsBase)));
    // The amount is already stored by now, so a tap or a claim can use it even if the pictures
    // can't be changed.
    if (!freeCoinsButton) return;
    if (freeCoinsAmount < kFreeCoinsFull) {
        freeCoinsButton->loadPicture(engine::ButtonPicture::Normal, "home_goldcollector_watch.png");
        freeCoinsButton->loadPicture(engine::ButtonPicture::Pressed, "home_goldcollector_watch.png");
    } else {
        freeCoinsButton->loadPicture(engine::ButtonPicture::Normal, "home_goldcollector_full.png");
        freeCoinsButton->loadPicture(engine::ButtonPicture::Pressed, "home_goldcollector_pressed.png");
    }
}

void MainMenu::onFreeCoinsTapped() {
    if (freeCoinsAmount < kFreeCoinsFull) {
        if (watchAdDialog) watchAdDialog->setVisibleDialogBox(true);
        return;
    }
    torvinet::packet request;
    Serializer::freeCoinsClaimReq(true, request);
    Global::send(request);
    // The button stays off until onFreeCoinsClaimed turns it on again, which keeps a second claim
    // from going out while one is waiting.
    if (freeCoinsButton) freeCoinsButton->setEnabled(false);
}

void MainMenu::onFreeCoinsClaimed(torvinet::packet& packet) {
    Rewards wallet;
    Serializer::freeCoinsClaimResp(false, packet, wallet);
    // The reply carries the new balance, not the coins gained, so it goes to the wallet as it
    // stands.
    Global::updateRewards(wallet);
    if (topBar) topBar->updateCoins(true);
    // This must come before updateGiveaway below, which replaces freeCoinsAmount with the
    // restarted value; the event would otherwise report about 0 coins instead of the amount
    // collected.
    Analytics::currency_flow(kEarn, 0, static_cast<std::int32_t>(freeCoinsAmount), kFreeCoinsSource, 0, 0, 0,
                             CardTier::FLAT);
    if (freeCoinsButton) freeCoinsButton->setEnabled(true);
    // A zero baseline with the fetch time set to now starts the collector from empty.
    freeCoinsBase = 0;
    freeCoinsFetchTime = static_cast<std::int32_t>(nowSeconds());
    updateGiveaway();
}

void MainMenu::buildWatchAdDialog() {
    watchAdDialog = addDialog(*this, INT_MAX);
    if (!watchAdDialog) return;
    watchAdDialog->setDialogBox("WATCH AN AD FOR FREE COINS?", "", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    watchAdDialog->secondCallback = [] { Global::routes.shop.open(ShopOpening::WATCH_VIDEO); };
}

// All three counters are refreshed, but the flag makes a counter blink just for a currency with a
// nonzero amount. A currency listed with 0 doesn't blink.
void MainMenu::showRewards(Rewards reward) {
    if (!topBar) return;
    topBar->updateCoins(amountOf(reward, RewardType::COINS) != 0);
    topBar->updateCash(amountOf(reward, RewardType::STACKS) != 0);
    topBar->updateTickets(amountOf(reward, RewardType::TICKETS) != 0);
}

void MainMenu::showRatingPopup() {
    CustDialogBox* rating = addDialog(*this, INT_MAX);
    if (!rating) return;
    rating->setDialogBox("ENJOYING VANTRY?", "PLEASE RATE US!", "LATER", "YES!", CustDialogBox::kModeTwoButtons);
    // The callbacks hold the dialog's pointer by value because it isn't kept in a member. They
    // hide the dialog and leave it attached to the screen.
    rating->firstCallback = [rating] {
        Setting::set(Setting::kRatingRequestWaitPeriod, kRatingLaterWait);
        rating->setVisibleDialogBox(false);
    };
    rating->secondCallback = [rating] {
        Util::redirectToStoreReviewPage();
        Setting::set(Setting::kRatingRequestWaitPeriod, kRatedWait);
        Setting::setThisVersionRated(true);
        rating->setVisibleDialogBox(false);
    };
    rating->setVisibleDialogBox(true);
    // The time is stored when the popup appears, not when it is answered, so the wait counts from
    // the moment it was shown.
    Setting::set(Setting::kLastRatingRequestTime, static_cast<double>(nowSeconds()));
}

void MainMenu::buildPushDialog() {
    pushDialog = addDialog(*this, INT_MAX);
    if (!pushDialog) return;
    pushDialog->setTextBox("notification_popup.png");
    pushDialog->setDialogBox("", "", "NO", "YES!", CustDialogBox::kModeTwoButtons);
    pushDialog->setLineText("GET NOTIFIED", {540, 1030}, "WHEN RESULTS ARE TALLIED?", {540, 930});
    pushDialog->setButtonPositionY(750, 0.9f);
    pushDialog->firstCallback = [this] {
        Setting::set(Setting::kLastPushRequestTime, static_cast<double>(nowSeconds()));
        // This counts refusals; accepting leaves it alone. A refusal in turn leaves
        // kAllowPushNotifs unchanged.
        Setting::set(Setting::kPushRequestTimes, Setting::get(Setting::kPushRequestTimes) + 1);
        pushDialog->setVisible(false);
    };
    pushDialog->secondCallback = [this] {
        Setting::set(Setting::kAllowPushNotifs, 1);
        Global::initPushNotifs();
        pushDialog->setVisible(false);
    };
}

// A banner for another app, kept hidden in this version; only its link prompt leads anywhere.
void MainMenu::buildBanner() {
    bannerLayer = engine::Layer::create();
    if (!bannerLayer) return;
    bannerLayer->setVisible(false);
    addChild(bannerLayer, INT_MAX);
    addSprite(*bannerLayer, Tex::kHomescreenImg, {540, 960});
    linkDialog = addDialog(*bannerLayer, INT_MAX);
    if (!linkDialog) return;
    linkDialog->setDialogBox("", "", "IGNORE", "LINK NOW", CustDialogBox::kModeTwoButtons);
    linkDialog->secondCallback = [] { Global::replaceScene(LinkDevices::create()); };
}

void MainMenu::buildDoubleDownDialog() {
    doubleDownDialog = DoubleDownDiag::create();
    if (!doubleDownDialog) return;
    doubleDownDialog->setVisible(false);
    addChild(doubleDownDialog, INT_MAX);
    doubleDownDialog->confirmCallback = [this] {
        // The wallet is read at the moment of confirming, since it may have changed after the
        // dialog was opened. With too few coins nothing is sent and the dialog stays up.
        if (amountOf(Global::rws, RewardType::COINS) < doubleDownDialog->bet) return;
        torvinet::packet request;
        // The dialog's tag holds the id of the game whose double down button opened it; that
        // button sets the bet as well.
        std::int32_t gameId = doubleDownDialog->getTag();
        std::int32_t bet = doubleDownDialog->bet;
        Serializer::gameBet(true, request, gameId, bet);
        Global::send(request);
        Util::soundNavFwd();
    };
}

void MainMenu::onGameBet(torvinet::packet& packet) {
    std::int32_t gameId = 0;
    std::int32_t amount = 0;
    Serializer::gameBet(false, packet, gameId, amount);
    // The new balance is worked out here from the amount in the reply: 500 coins less a bet of 50
    // is stored as 450. The subtraction saturates, so an extreme amount stops at the end of the
    // range.
    Rewards coins{{RewardType::COINS, amountOf(Global::rws, RewardType::COINS)}};
    coins -= Rewards{{RewardType::COINS, amount}};
    Global::updateRewards(coins);
    if (topBar) topBar->updateCoins(false);
    if (summaryContent) {
        // Game blocks are tagged with their game id, and the double down button inside one is
        // named with the same id as text. The button sits in a player row below the block, so the
        // search for it has to be recursive.
        if (engine::Node* block = summaryContent->getChildByTag(gameId)) {
            if (engine::Sprite* badge = addSprite(*block, "doubledown_badge.png", {100, 660})) badge->setScale(0.7f);
            if (engine::Node* button = Util::getChildByNameRecursive(block, vtos(gameId))) button->setVisible(false);
        }
    }
    if (doubleDownDialog) doubleDownDialog->setVisible(false);
    // Spending is reported as a negative number. The lowest 32-bit value has no positive
    // counterpart, so the negation saturates.
    Analytics::currency_flow(kSpend, 0, saturatingNegate(amount), kDoubleDownSource, 0, 0, 0, CardTier::FLAT);
}

void MainMenu::showUserRankLevels() {
    // The empty callback lets the full-screen cover take taps without doing anything, while the
    // table is open.
    engine::Button* cover =
        addButton(*this, {Tex::kHomescreenImg, Tex::kHomescreenImg, Tex::kHomescreenImg}, {540, 960}, 4, [] {});
    if (!cover) return;
    const engine::Size& size = cover->getContentSize();
    engine::Sprite* table = addSprite(*cover, "home_ranks.jpg", {size.width / 2, size.height / 2});
    if (table) {
        float y = 1050;
        // The step down is in the loop header, so a label that can't be created still leaves its
        // row free. Ten ranks run from 1050 down to 195, and the closing 0 lands at 100.
        for (int rank = static_cast<int>(UserRank::HOF); rank >= 0; --rank, y -= 95) {
            const std::int32_t threshold = lookup(kTrophyThresholds, static_cast<UserRank>(rank));
            if (engine::Label* label = addLabel(*table, Util::getFormattedAmtStr(threshold), kAgencyFont, 50, {800, y}))
                label->setAnchorPoint({0, 0.5f});
        }
        if (engine::Label* rookie = addLabel(*table, "0", kAgencyFont, 50, {800, y})) rookie->setAnchorPoint({0, 0.5f});
    }
    addButton(*cover, {"back_button.png", "back_button.png", "back_button.png"}, {120, 1690}, 0, [cover] {
        Util::soundNavBack();
        cover->setVisible(false);
    });
}
