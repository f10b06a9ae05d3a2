/*
 * Builds the training screen and drives it from server replies. Loading is a chain: init asks for
 * the deck, the deck reply asks for the slots, and the slots reply builds the rows and asks for
 * the open assists. That order matters, because the rows look up their cards in the deck and count
 * their times from the moment the slots arrived. An unlock or an assist for this user ends in a
 * fresh screen, which runs the chain again.
 */
#include "collection/training.hpp"

#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/training_dialog_box.hpp"
#include "collection/training_rules.hpp"
#include "collection/training_widgets.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/user_details.hpp"

using namespace training_widgets;

namespace {

constexpr NavScreen kNavTraining = 12;
constexpr FTUE kTrainingTutorialStep = 17;
constexpr CurrencyFlowType kSpend = 2;
constexpr CurrencyFlowSource kUnlockSource = 13;

const engine::Vec2 kSelectBackgroundAt{540, 920};
const engine::Vec2 kTitleAt{540, 1700};
constexpr float kTitleSize = 60;
const engine::Vec2 kBackAt{120, 1710};
const engine::Vec2 kAssistTopRight{1020, 1770};
constexpr float kAssistLabelSize = 30;
constexpr float kAssistLabelBelow = 25;
const engine::Vec2 kInfoAt{365, 1715};
constexpr float kInfoScale = 0.95f;
const engine::Vec2 kPointerAt{135, 1525};
constexpr float kPointerRise = 30;
constexpr float kPointerSeconds = 0.5f;
constexpr float kInfoButtonY = 250;
constexpr float kInfoButtonScaleY = 1.1f;

// Replaced by a fresh screen: after an unlock and after an assist.
void rebuild() { Global::replaceScene(Training::create()); }

}  // namespace

Training* Training::create() { return createScreen<Training>(); }

bool Training::init() {
    if (!setUp() || !addStaticContent() || !addAssistButton()) return false;
    picker = TrainingDialogBox::create();
    if (!picker) return false;
    picker->setVisible(false);
    picker->beginAction = [this] { beginTraining(); };
    // The highest z-order keeps the picker above the rows and buttons, although those are added
    // after it.
    addChild(picker, INT_MAX);
    rowsContainer = engine::Layer::create();
    if (!rowsContainer || !addDialogs()) return false;
    addChild(rowsContainer);
    engine::Button* info = addButton(*this, "information.png", kInfoAt, [this] { infoDialog->setVisibleDialogBox(true); });
    if (!info) return false;
    info->setScale(kInfoScale);
    addPointer();
    // Comes after addDialogs and addPointer, since it shows the information dialog and the pointer
    // they create.
    startTutorialIfDue();

    torvinet::packet request;
    std::int32_t userId = Global::me()->id;
    // True writes the fields into the packet; the reply handlers pass false to read them out.
    Serializer::deckReq(true, request, userId);
    Global::send(request);
    Analytics::navigate(kNavTraining);
    return true;
}

// The top bar, the spinner and the back button decide the result. A missing background or title
// does not stop the screen from opening.
bool Training::addStaticContent() {
    addSprite(*this, Tex::kHomescreenImg, {visibleSize.width / 2, visibleSize.height / 2});
    addSprite(*this, "select_background.png", {visibleSize.width / 2, kSelectBackgroundAt.y});
    topBar = UserDetails::create(false, true, true, true, false);
    LoadingSpinner* spinner = LoadingSpinner::create();
    if (!topBar || !spinner) return false;
    addChild(topBar);
    spinner->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(spinner, 0, kTagSpinner);
    addLabel(*this, "TRAINING", kTitleSize, kTitleAt);
    return addButton(*this, "back_button.png", kBackAt, [] {
               Util::soundNavBack();
               Global::routes.home.open({});
           }) != nullptr;
}

bool Training::addAssistButton() {
    assistButton = addButton(*this, "askforassist.png", kAssistTopRight, [this] { askForAssist(); }, {1, 1});
    if (!assistButton) return false;
    // Stays off, with an empty label, until the reply on outstanding assists tells which state
    // applies.
    assistButton->setEnabled(false);
    const engine::Size& size = assistButton->getContentSize();
    // The label is a child of the button, so a negative y puts it 25 below the button's lower
    // edge, centred on its width.
    assistLabel = addLabel(*assistButton, "", kAssistLabelSize, {size.width / 2, -kAssistLabelBelow});
    if (!assistLabel) return false;
    assistLabel->setTag(kTagAssistLabel);
    return true;
}

bool Training::addDialogs() {
    // The loop goes over the addresses of the members, so each pointer is filled in place. The
    // first failure ends init, before a callback could use a missing dialog.
    for (CustDialogBox** dialog :
         {&unlockConfirmDialog, &insufficientFundsDialog, &unlockResultDialog, &assistNoticeDialog, &infoDialog}) {
        *dialog = CustDialogBox::create();
        if (!*dialog) return false;
        addChild(*dialog, INT_MAX);
    }
    // The texts of this dialog and the information dialog never change, so they are set once here.
    // The other three get theirs just before they are shown.
    insufficientFundsDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS.", "WIN DRAFTS TO EARN MORE STACKS!", "OK", "",
                                          CustDialogBox::kModeOneButton);
    infoDialog->setFullScreenBackground("training_info.jpg", false);
    infoDialog->setDialogBox("", "", "OK", "", CustDialogBox::kModeOneButton);
    infoDialog->setButtonPositionY(kInfoButtonY, kInfoButtonScaleY);
    return true;
}

void Training::addPointer() {
    pointer = addSprite(*this, "arrow.png", kPointerAt);
    // The pointer is decoration: the screen works without it, so its other users test it for null.
    if (!pointer) return;
    pointer->setLocalZOrder(1);
    pointer->setVisible(false);
    // Up 30 in half a second and down 30 in the next. The two moves cancel out, so the arrow does
    // not drift however long it runs.
    pointer->runAction(engine::repeatForever(engine::sequence(
        {engine::moveBy(kPointerSeconds, {0, kPointerRise}), engine::moveBy(kPointerSeconds, {0, -kPointerRise})})));
}

// On a first visit the information dialog opens and the arrow appears; the arrow goes away when
// the picker is opened.
void Training::startTutorialIfDue() {
    if (Setting::get(Setting::kShowTrainingTut)) {
        infoDialog->setVisibleDialogBox(true);
        if (pointer) pointer->setVisible(true);
        Analytics::ftue(kTrainingTutorialStep);
    }
    // Cleared on each visit, due or not, so the tutorial does not return unless the setting is
    // switched on again.
    Setting::set(Setting::kShowTrainingTut, false);
}

void Training::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
    case ID_DECK: return onDeck(packet);
    case ID_TRAINING_SLOTS: return onSlots(packet);
    case ID_TRAIN_CARD: return onTrainCard(packet);
    case ID_COLLECT_TRAIN_CARD: return onCollectCard(packet);
    case ID_ASSIST_TRAINING_GIVE: return onAssistGiven(packet);
    case ID_ASSIST_TRAINING_OUTSTANDING: return onAssistsOutstanding(packet);
    case ID_UNLOCK_TRAINING_SLOT: return onUnlockSlot(packet);
    default: return;
    }
}

void Training::onDeck(torvinet::packet& packet) {
    std::int32_t userId = 0;
    deck.clear();
    Serializer::deckResp(false, packet, userId, deck);
    training_rules::sortDeck(deck);
    // The slots are requested only now because createPlayersMenu matches each slot's card id
    // against this deck.
    torvinet::packet request;
    Serializer::trainingSlotsReq(true, request);
    Global::send(request);
}

void Training::onSlots(torvinet::packet& packet) {
    slots.clear();
    Serializer::trainingSlotsResp(false, packet, slots);
    orderedSlots = training_rules::slotsInDisplayOrder(slots);
    // Whole seconds, from a clock in milliseconds. Must be set before the rows are built: the card
    // widgets receive it as the base of their cooldowns, and onTrainCard converts new cooldowns to
    // the same base.
    fetchTime = cur_time() / 1000;
    createPlayersMenu();
    torvinet::packet request;
    Serializer::assistTrainingOutstandingReq(true, request);
    Global::send(request);
}

void Training::onAssistGiven(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t userId = 0;
    std::string text;
    Serializer::assistTrainingGiveResp(false, packet, code, userId, text);
    // An assist for another user leaves this screen as it is. One for this user replaces the
    // scene, which fetches deck and slots anew.
    if (userId == Global::me()->id) rebuild();
}

void Training::onUnlockSlot(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t unused = 0;
    Serializer::unlockTrainingSlotResp(false, packet, code, unused);
    // The question is closed on success and on failure alike, before the result is shown.
    unlockConfirmDialog->setVisibleDialogBox(false);
    if (code != ERR_SUCCESS) {
        unlockResultDialog->setDialogBox("OOPS, AN ERROR OCCURRED.", "PLEASE TRY AGAIN.", "OK", "",
                                         CustDialogBox::kModeOneButton);
        unlockResultDialog->firstCallback = [this] { unlockResultDialog->setVisible(false); };
        unlockResultDialog->setVisibleDialogBox(true);
        return;
    }
    unlockResultDialog->setDialogBox("UNLOCK SUCCESSFUL.", "ENJOY TRAINING!", "OK", "", CustDialogBox::kModeOneButton);
    // The new row state comes with the fresh screen once the player presses OK; the locked row is
    // not changed in place.
    unlockResultDialog->firstCallback = rebuild;
    unlockResultDialog->setVisibleDialogBox(true);
    // Without a chosen slot of a known gain there is no price to take.
    const std::optional<std::int32_t> price =
        slotToUnlock ? training_rules::unlockPrice(slotToUnlock->xpGain) : std::nullopt;
    if (!price) {
        gameLog().error("Training slot unlocked without a known price");
        return;
    }
    chargeWallet(RewardType::STACKS, *price);
    topBar->updateCash(false);
    // Spending is logged as a negative amount: a price of 200 goes out as -200. Stacks go in the
    // first amount and coins in the second, as in onTrainCard.
    Analytics::currency_flow(kSpend, saturatingNegate(*price), 0, kUnlockSource, 0, 0, 0, CardTier::FLAT);
}

void Training::chargeWallet(RewardType currency, std::int32_t amount) {
    // Changes a copy and hands it over whole, so the update goes through updateRewards. With 500
    // coins and an amount of 100 it passes on 400; a currency missing from the map starts at zero.
    Rewards wallet = Global::rws;
    wallet[currency] = saturatingSubtract(wallet[currency], amount);
    Global::updateRewards(wallet);
}

void Training::animateTextChange(engine::Label* label, float firstDuration, float firstScale, float secondDuration,
                                 float secondScale) {
    if (!label) return;
    // Ends an animation still running, so that two of them do not pull the scale in different
    // directions.
    label->stopAllActions();
    label->runAction(
        engine::sequence({engine::scaleTo(firstDuration, firstScale), engine::scaleTo(secondDuration, secondScale)}));
}
