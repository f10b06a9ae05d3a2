/*
 * Prices what is left of a card's cool-down and runs the dialog that offers to end it.
 * speedupPrice gives the amount that setDialogBox is meant to show, while paying is left to
 * payCallback: the dialog neither charges the wallet nor sends the payment. Assists are handled
 * here: setAssistReqState picks the button's look from a table, and askForAssist sends the ask and
 * moves to WAITING.
 */
#include "contest/speedup_dialog_box.hpp"

#include <algorithm>
#include <limits>

#include "client/global.hpp"
#include "contest/contest_widgets.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/screen_touches.hpp"

using namespace contest_widgets;

namespace {

constexpr float kNameY = 800;
constexpr float kNameSize = 50;
constexpr float kQuestionY = 740;
constexpr float kAssistOfferY = 350;
constexpr float kAssistOfferSize = 40;
const engine::Vec2 kCloseAt{880, 1100};
constexpr float kPayY = 570;
const engine::Vec2 kPriceAt{250, 65};
constexpr float kPriceSize = 50;
constexpr float kAssistY = 250;
constexpr float kCaptionDy = -45;
constexpr float kCaptionSize = 30;
constexpr engine::Color3B kShortColour{kColourRed.r, kColourRed.g, kColourRed.b};

// Shown from build until setAssistReqState first runs; the MAY_ASK row below uses the same words.
const std::string kMayAskCaption = "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS";

struct AssistLook {
    bool enabled;
    const char* caption;  // null: the state's own text
};
// Indexed by the AssistState value, so the rows must keep the order of the enumerators.
constexpr AssistLook kAssistLooks[] = {
    {false, "JOIN A TEAM TO GET ASSISTS"},
    {true, "GET 25% TIME REDUCTION ON ALL ACTIVE COOLDOWNS"},
    {false, "WAITING FOR TEAM TO ASSIST"},
    {false, nullptr},
};

// The division brings cur_time to whole seconds, the unit of fetchTime and coolDown.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

}  // namespace

std::int64_t cooldownSecondsLeft(const Card& card, std::int64_t fetchTime) {
    // Server cool-downs are arbitrary; the sum saturates instead of wrapping.
    std::int64_t endsAt = 0;
    // A sum can overflow only when both terms share a sign, so the sign of coolDown tells which
    // end to clamp to.
    if (__builtin_add_overflow(fetchTime, card.coolDown, &endsAt))
        endsAt = card.coolDown > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    const std::int64_t now = nowSeconds();
    // Fetched at 1000 with a cool-down of 180, a card has 120 left at 1060 and 0 from 1180 on.
    return endsAt > now ? endsAt - now : 0;
}

int speedupPrice(const Card& card, std::int64_t fetchTime) {
    return cooldownSpeedupCost(cooldownSecondsLeft(card, fetchTime));
}

SpeedupDialogBox* SpeedupDialogBox::create() {
    return engine::makeWith<SpeedupDialogBox>([](SpeedupDialogBox& dialog) { return dialog.build(); });
}

// Only a failed layer, backdrop or panel fails the build. Labels and buttons may stay null, which
// is why the setters check them.
bool SpeedupDialogBox::build() {
    if (!Layer::init()) return false;
    engine::Sprite* backdrop = addSprite(*this, "dialog_BG_overlay.png", {0, 0});
    if (!backdrop) return false;
    const engine::Size& screen = backdrop->getContentSize();
    engine::Sprite* panel = addSprite(*backdrop, "speedup_overlay.png", {screen.width / 2, screen.height / 2});
    if (!panel) return false;
    panel->setName("panel");
    const float middle = panel->getContentSize().width / 2;

    nameLabel = addLabel(*panel, "LINE 1", kHelveticaFont, kNameSize, {middle, kNameY});
    addLabel(*panel, "OUT OF COOLDOWN?", kHelveticaFont, kNameSize, {middle, kQuestionY});
    addLabel(*panel, "GET AN ASSIST FROM YOUR TEAMMATES!", kHelveticaFont, kAssistOfferSize, {middle, kAssistOfferY});
    if (engine::Button* close = addButton(*panel, samePicture("rs_results_base_CLOSEBUTTON.png"), kCloseAt, 0, [this] {
            if (closeCallback) closeCallback();
        }))
        close->setName("close");

    // payCallback is read at the tap, so it can be set after create; until then a tap does
    // nothing.
    payButton = addButton(*panel, samePicture("speedup_button.png"), {middle, kPayY}, 0, [this] {
        if (payCallback) payCallback();
    });
    if (payButton) {
        payButton->setName("pay");
        priceLabel = addLabel(*payButton, "0", kHelveticaFont, kPriceSize, kPriceAt);
        if (priceLabel) priceLabel->setAnchorPoint({0, 0.5f});
    }

    assistButton = addButton(*panel, samePicture("cooldown_reqassist.png"), {middle, kAssistY}, 0, [this] { askForAssist(); });
    if (assistButton) {
        assistButton->setName("assist");
        // Stays disabled until a state that allows asking is set, though the caption already
        // offers it.
        assistButton->setEnabled(false);
        if (engine::Label* caption = addLabel(*assistButton, kMayAskCaption, kHelveticaFont, kCaptionSize,
                                              {assistButton->getContentSize().width / 2, kCaptionDy}))
            caption->setTag(kAssistCaptionTag);
    }

    ui::swallowTouchesWhileVisible(*this);

    // A callback assigned later replaces this one, so it must hide the dialog itself.
    closeCallback = [this] { setVisible(false); };
    setVisible(false);
    return true;
}

void SpeedupDialogBox::setDialogBox(const std::string& name, int price) {
    if (nameLabel) nameLabel->setString("TAKE " + name);
    if (!priceLabel) return;
    priceLabel->setString(std::to_string(price));
    // The wallet is read only at this call, so a later change needs a new call to recolour the
    // price. An exact match is enough: 2 stacks against a price of 2 stay white.
    priceLabel->setColor(walletAmount(RewardType::STACKS) >= price ? engine::kColorWhite : kShortColour);
}

void SpeedupDialogBox::setAssistReqState(AssistState state, const std::string& text) {
    const auto index = static_cast<std::size_t>(state);
    // The cast turns a negative state into a huge index, so this check refuses values on both
    // sides of the table.
    if (index >= std::size(kAssistLooks) || !assistButton) return;
    const AssistLook& look = kAssistLooks[index];
    assistButton->setEnabled(look.enabled);
    if (auto* caption = dynamic_cast<engine::Label*>(assistButton->getChildByTag(kAssistCaptionTag)))
        caption->setString(look.caption ? look.caption : text);
}

std::string SpeedupDialogBox::getAssistCaption() const {
    const auto* caption =
        assistButton ? dynamic_cast<const engine::Label*>(assistButton->getChildByTag(kAssistCaptionTag)) : nullptr;
    return caption ? caption->getString() : std::string();
}

void SpeedupDialogBox::askForAssist() {
    if (!assistButton || !assistButton->isEnabled()) return;
    Util::soundNavFwd();
    torvinet::packet request;
    Serializer::assistTrainingAskReq(true, request);
    Global::send(request);
    // Set without waiting for an answer; it disables the button, so a second tap stops at the
    // check above.
    setAssistReqState(AssistState::WAITING, "");
    Setting::set(Setting::kAssistedDisplay, true);
    Analytics::train_assist_req();
}
