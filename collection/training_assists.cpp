// Team assists on the training screen: asking for one, the open requests and the countdown
// until the next assist may be asked.
#include <algorithm>

#include "client/global.hpp"
#include "collection/training.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/analytics.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

constexpr float kCountdownRightOfButton = 25;
// Used in the notice only. The button caption in onAssistsOutstanding spells out its 25%, so the
// two have to change together.
constexpr int kAssistReductionPercent = 25;

const std::string kWaitingText = "WAITING FOR TEAM TO ASSIST";

}  // namespace

void Training::setAssistState(bool enabled, const std::string& text) {
    assistButton->setEnabled(enabled);
    assistLabel->setString(text);
}

void Training::askForAssist() {
    Util::soundNavFwd();
    torvinet::packet request;
    Serializer::assistTrainingAskReq(true, request);
    Global::send(request);
    // Switched off at once, without waiting for a reply, so a second tap cannot send a second
    // request.
    setAssistState(false, kWaitingText);
    // Remembers that a notice is due; onAssistsOutstanding shows it once the assist has come and
    // clears the setting.
    Setting::set(Setting::kAssistedDisplay, true);
    Analytics::train_assist_req();
}

void Training::onAssistsOutstanding(torvinet::packet& packet) {
    IdSet waiting;
    std::int64_t secondsToNext = 0;
    Serializer::assistTrainingOutstandingResp(false, packet, waiting, secondsToNext, assistName);
    const User& me = *Global::me();
    // An own request that is still open comes first, whatever the time to the next one.
    if (waiting.contains(me.id)) {
        setAssistState(false, kWaitingText);
        return;
    }
    if (secondsToNext <= 0) {
        // Team id 0 means no team, and then the button stays off.
        const bool inTeam = me.team.id != 0;
        setAssistState(inTeam, inTeam ? "GET 25% TIME REDUCTION" : "JOIN A TEAM TO GET ASSISTS");
        return;
    }
    assistButton->setEnabled(false);
    // Kept in milliseconds: 90 seconds become 90000, and a tick of one second takes off 1000.
    assistCountdownMs = static_cast<float>(secondsToNext) * 1000;
    showAssistCountdown();
    // Anchored on its right end, 25 beyond the button's edge at 1020, so a long name grows to the
    // left and not off the screen.
    assistLabel->setAnchorPoint({1, 0.5f});
    assistLabel->setPositionX(assistButton->getContentSize().width + kCountdownRightOfButton);
    if (Setting::get(Setting::kAssistedDisplay)) {
        assistNoticeDialog->setDialogBox(assistName + " assisted you!",
                                         "Training time reduced by " + std::to_string(kAssistReductionPercent) + "%",
                                         "OK", "", CustDialogBox::kModeOneButton);
        assistNoticeDialog->setVisibleDialogBox(true);
        Setting::set(Setting::kAssistedDisplay, false);
    }
}

void Training::showAssistCountdown() {
    const auto secondsLeft = truncateSaturated<long long>(assistCountdownMs / 1000);
    assistLabel->setString("ASSISTED BY " + assistName + " - NEXT AVAIL: " + Util::secs_to_str(secondsLeft));
}

void Training::tickAssistCountdown(float dt) {
    // Once the countdown has run out this returns early, so the button is switched on a single
    // time.
    if (assistCountdownMs <= 0) return;
    showAssistCountdown();
    // Subtracted after showing: with 3000 left the label reads three seconds and 2000 remain for
    // the next tick.
    assistCountdownMs -= dt * 1000;
    if (assistCountdownMs <= 0) setAssistState(true, "");
}
