// The lineup screen's side of the cool-down speed-up: paying, the payment's answer and the
// assist state its own speed-up dialog shows.
#include <algorithm>
#include <limits>

#include "client/global.hpp"
#include "contest/card_info_lines.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/preselection.hpp"
#include "contest/speedup_dialog_box.hpp"
#include "foundation/analytics.hpp"
#include "foundation/util_text.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_contests.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/player_card.hpp"

using namespace contest_widgets;

namespace {

constexpr int kDialogZ = 4;
const engine::Vec2 kDialogAt{540, 960};
constexpr CurrencyFlowType kFlowSpend = 2;
constexpr CurrencyFlowSource kSourceCooldownSpeedup = 14;
// Keeps the countdown's milliseconds and their whole seconds inside what a float and the
// seconds' type hold.
constexpr std::int64_t kLongestAssistWaitSeconds = std::numeric_limits<std::int32_t>::max();

// The seconds come in whole; tickAssistCountdown() calls this again on each tick to make the text
// count down.
std::string assistedText(const std::string& name, std::int64_t seconds) {
    return "ASSISTED BY " + name + " - NEXT AVAIL: " + Util::secs_to_str(seconds);
}

}  // namespace

void Preselection::addSpeedupDialog() {
    speedupDialog = SpeedupDialogBox::create();
    if (!speedupDialog) return;
    speedupDialog->setName("speedupDialog");
    speedupDialog->setPosition(kDialogAt);
    // Forgets the card on show but not pendingSpeedup, so the answer to a payment already sent is
    // still booked after the dialog is closed.
    speedupDialog->closeCallback = [this] {
        speedupCard = {};
        speedupDialog->setVisible(false);
    };
    // The dialog stays open after a payment is sent; readRemoveCooldown() hides it once the server
    // agrees.
    speedupDialog->payCallback = [this] {
        if (!payForSpeedup(speedupCard)) showInsufficientFunds();
    };
    addChild(speedupDialog, kDialogZ);
}

// Copies the card, because the pay button acts on speedupCard later and not on the widget that was
// touched.
void Preselection::openSpeedup(const PlayerCard& widget) {
    speedupCard = widget.getCard();
    if (!speedupDialog) return;
    speedupDialog->setDialogBox(cardDisplayName(speedupCard), cooldownSpeedupCost(widget.getCooldownRemaining()));
    speedupDialog->setVisible(true);
}

// False means too few stacks and nothing else. True covers both a request just sent and one still
// waiting, so a second tap on pay sends nothing more. The wallet is untouched until the answer
// arrives.
bool Preselection::payForSpeedup(const Card& card) {
    if (walletAmount(RewardType::STACKS) < speedupPrice(card, fetchTime)) return false;
    if (pendingSpeedup) return true;
    pendingSpeedup = card;
    torvinet::packet request;
    auto cardId = static_cast<std::int32_t>(card.cardId);
    Serializer::removeCooldownReq(true, request, cardId);
    Global::send(request);
    return true;
}

void Preselection::readRemoveCooldown(torvinet::packet& packet) {
    Card answered;
    ErrorCode code = ERR_UNKNOWN;  // what a short answer reads as
    Serializer::removeCooldownResp(false, packet, answered, code);
    // Only the answer to this screen's own request pays; the card it names is the one asked for.
    if (!pendingSpeedup) return;
    // Copied before the reset destroys it. Resetting ahead of the error checks lets the user try
    // again after a refusal.
    const Card paidFor = *pendingSpeedup;
    pendingSpeedup.reset();
    if (code == ERR_INSUFFICIENT) {
        showInsufficientFunds();
        return;
    }
    if (code != ERR_SUCCESS) return;
    if (speedupDialog) speedupDialog->setVisible(false);
    // Computed from the same card and fetchTime as the check in payForSpeedup(), not taken from
    // the answer.
    const int price = speedupPrice(paidFor, fetchTime);
    Rewards wallet = Global::rws;
    // Subtracted in 64 bits and limited below before the cast, so the result can't wrap around to
    // a large balance.
    const std::int64_t left = static_cast<std::int64_t>(walletAmount(RewardType::STACKS)) - price;
    wallet[RewardType::STACKS] = static_cast<std::int32_t>(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
    Global::updateRewards(wallet);
    Analytics::currency_flow(kFlowSpend, -price, 0, kSourceCooldownSpeedup, 0, 0, 0, CardTier::FLAT);
    // Comes last, after the wallet is updated. The new lineup has the same key and asks for its
    // cards afresh, so no widget here has to be corrected.
    Global::replaceScene(Preselection::create(key));
}

void Preselection::askAssistState() {
    // Team id 0 stands for no team; the dialog is told at once and no request goes out.
    if (Global::user.team.id == 0) {
        if (speedupDialog) speedupDialog->setAssistReqState(AssistState::NO_TEAM, "");
        return;
    }
    torvinet::packet request;
    Serializer::assistTrainingOutstandingReq(true, request);
    Global::send(request);
}

void Preselection::readAssistState(torvinet::packet& packet) {
    IdSet waitingUsers;
    std::int64_t seconds = 0;
    std::string name;
    Serializer::assistTrainingOutstandingResp(false, packet, waitingUsers, seconds, name);
    if (!speedupDialog) return;
    // An own request still waiting outranks whatever seconds the answer carries.
    if (waitingUsers.contains(Global::user.id)) {
        speedupDialog->setAssistReqState(AssistState::WAITING, "");
    } else if (seconds <= 0) {
        // Stops tickAssistCountdown(), which would otherwise put the ASSISTED text back on its
        // next call.
        assistCountdownMs = 0;
        speedupDialog->setAssistReqState(Global::user.team.id != 0 ? AssistState::MAY_ASK : AssistState::NO_TEAM, "");
    } else {
        assistName = name;
        // Limited before both uses, so the text and the countdown start from the same number.
        seconds = std::min(seconds, kLongestAssistWaitSeconds);
        speedupDialog->setAssistReqState(AssistState::ASSISTED, assistedText(assistName, seconds));
        assistCountdownMs = static_cast<float>(seconds) * 1000;
    }
}

// `dt` is in seconds. The text is written before the time is taken off, and the cast drops the
// fraction. From 1000 ms with ticks of 0.5 it shows 1, then 0, and in that second tick reaches
// zero and switches to MAY_ASK. At zero later ticks return at once, so the switch happens once.
void Preselection::tickAssistCountdown(float dt) {
    if (assistCountdownMs <= 0 || !speedupDialog) return;
    speedupDialog->setAssistReqState(AssistState::ASSISTED,
                                     assistedText(assistName, static_cast<std::int64_t>(assistCountdownMs / 1000)));
    assistCountdownMs -= dt * 1000;
    if (assistCountdownMs > 0) return;
    assistCountdownMs = 0;
    speedupDialog->setAssistReqState(AssistState::MAY_ASK, "");
}
