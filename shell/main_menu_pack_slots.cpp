/*
 * Draws the card-pack slots and carries out what a tap on a pack asks for. Fixed nodes are built
 * once, each home reply puts new pack buttons on them, and the per-second update redraws their
 * countdowns, prices and pictures. packSlots holds the data and packSlotNodes the widgets, matched
 * by index, while requests and replies name a slot by its slotId. A tap collects a finished pack
 * at once, or asks for confirmation before starting or paying to skip an unlock. Replies then
 * change the slot data or open the pack reveal.
 */
#include "shell/main_menu.hpp"

#include <algorithm>
#include <climits>

#include "client/global.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/saturating.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "foundation/util_time.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace main_menu_widgets;

namespace {

// A filled slot goes from Locked through Unlocking to Ready.
enum class SlotState { Empty, Locked, Unlocking, Ready };

// The order of the tests matters: the time counts only for a filled slot whose timer was started.
// A timed slot with 90 seconds left is Unlocking, and at 0 or below it is Ready; an untimed one is
// Locked whatever its time holds.
SlotState stateOf(const CardPackSlot& slot) {
    if (slot.empty) return SlotState::Empty;
    if (!slot.timed) return SlotState::Locked;
    return slot.time > 0 ? SlotState::Unlocking : SlotState::Ready;
}

std::string panelPicture(SlotState state) {
    switch (state) {
        case SlotState::Locked:
            return "home_packpanel_locked.png";
        case SlotState::Unlocking:
            return "home_packpanel_timer.png";
        case SlotState::Ready:
            return "home_packpanel_open.png";
        case SlotState::Empty:
            break;
    }
    // Reached for Empty and for any value outside the enum, so a picture name is always returned.
    return "home_packpanel_empty.png";
}

// Takes the stacks out of the cost for the time left. The slot's price label and the open-now
// dialog both use it, so they agree for the same number of seconds.
std::int32_t openNowPrice(std::int64_t secondsLeft) {
    return amountOf(openCardPackSlotNowCost(secondsLeft), RewardType::STACKS);
}

using SlotRequest = void (*)(bool, torvinet::packet&, std::int32_t&);

// The id is taken by value because the writer wants a non-const reference; the copy gives it a
// variable of its own to refer to.
void sendSlotRequest(SlotRequest write, std::int32_t slotId) {
    torvinet::packet request;
    write(true, request, slotId);
    Global::send(request);
}

// Gives null for a null node, an absent tag or a child of another type, so callers need only one
// test.
template <class T>
T* slotChild(engine::Node* slotNode, int tag) {
    return slotNode ? dynamic_cast<T*>(slotNode->getChildByTag(tag)) : nullptr;
}

}  // namespace

void MainMenu::addPackSlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Node* slot = engine::Node::create();
        if (!slot) continue;
        // The centres come out at x = 156, 412, 668 and 924.
        slot->setPosition(156 + 256 * static_cast<float>(i), 450);
        addChild(slot);
        // If a node could not be made, its entry stays null and the later slots keep their own
        // index.
        packSlotNodes[static_cast<std::size_t>(i)] = slot;
        const std::string empty = panelPicture(SlotState::Empty);
        // The panel starts with the empty picture and is tagged, since updateCardPackSlots changes
        // its picture and addPackButtons hangs the pack on it.
        if (engine::Button* panel = addButton(*slot, {empty, empty, empty}, {0, 0}, 0, [this] { flashBonusPackHint(); }))
            panel->setTag(kTagSlotPanel);
        if (engine::Label* countdown = addLabel(*slot, "", kAgencyFont, 40, {0, 195})) countdown->setTag(kTagSlotCountdown);
        if (engine::Label* rank = addLabel(*slot, "", kAgencyFont, 40, {0, -180})) rank->setTag(kTagSlotRank);
        // The highest possible order keeps the chest in front of the panel and of the pack button
        // placed on that panel later.
        if (engine::Sprite* chest = addSprite(*slot, "home_packpanel_lockedchest.png", {0, 0}, INT_MAX)) {
            chest->setTag(kTagSlotLockedChest);
            chest->setVisible(false);
        }
        if (engine::Sprite* openNow = addSprite(*slot, "home_packpanel_opennow.png", {0, 0}, INT_MAX)) {
            openNow->setTag(kTagSlotOpenNow);
            openNow->setVisible(false);
        }
        // Added after the open-now sprite at the same order, so the price is drawn on top of it.
        // It needs no hiding, as its text is empty unless a pack is unlocking.
        if (engine::Label* price = addLabel(*slot, "", kHelveticaFont, 35, {20, -25}, INT_MAX))
            price->setTag(kTagSlotOpenNowPrice);
    }
}

void MainMenu::flashBonusPackHint() {
    Util::soundNavBack();
    if (!bonusPackHint) return;
    bonusPackHint->setVisible(true);
    // Stops a fade still running from an earlier tap, so that two fades do not work on the label
    // together. The fade-in of zero seconds then restores full opacity before the fade-out of 1.5
    // seconds.
    bonusPackHint->stopAllActions();
    bonusPackHint->runAction(engine::sequence({engine::fadeIn(0), engine::fadeOut(1.5f)}));
}

// Runs for each home reply. It goes through all slot positions, not just those received, so that
// old pack buttons also vanish from positions the new reply does not fill.
void MainMenu::addPackButtons() {
    // Limits the count to the positions on screen: six slots received give 4, two give 2.
    const std::size_t shown = std::min<std::size_t>(packSlots.size(), kSlotCount);
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        auto* panel = slotChild<engine::Button>(packSlotNodes[i], kTagSlotPanel);
        if (!panel) continue;
        // A later home reply brings the slots anew.
        panel->removeAllChildren();
        // The range test comes first and keeps the index inside packSlots when fewer slots than
        // positions were received.
        if (i >= shown || packSlots[i].empty) continue;
        const std::string picture = lookup(Tex::kCardPackImg, static_cast<int>(packSlots[i].pack.type));
        const engine::Size& size = panel->getContentSize();
        // The callback keeps the index rather than a reference to the slot, because the next home
        // reply replaces the whole vector.
        engine::Button* pack = addButton(*panel, {picture, "", ""}, {size.width / 2, size.height / 2}, 0,
                                         [this, i] { onPackTapped(i); });
        if (!pack) continue;
        pack->setScale(0.35f);
        // Shown only while the bonus pack tutorial is pending and there is a pack to open; the
        // first tap on a pack hides the arrow for good.
        if (bonusPackTutorial && bonusPackArrow) {
            bonusPackArrow->setPosition(pack->getPosition() + engine::Vec2{0, 400});
            bonusPackArrow->setVisible(true);
        }
    }
}

// Moves the running timers on by the elapsed seconds and redraws the filled slots. onHome calls it
// with zero to draw without counting. Empty slots are passed over.
void MainMenu::updateCardPackSlots(float elapsed) {
    const std::size_t shown = std::min<std::size_t>(packSlots.size(), kSlotCount);
    for (std::size_t i = 0; i < shown; ++i) {
        CardPackSlot& slot = packSlots[i];
        if (slot.empty) continue;
        SlotState state = SlotState::Locked;
        // The state is chosen from the time before the subtraction. A slot with 1 second left and
        // 1 elapsed drops to 0 but is still drawn as unlocking on this pass, and as ready on the
        // next. A tap in between goes by stateOf and already finds it Ready.
        if (slot.timed && slot.time > 0) {
            slot.time = truncateSaturated<std::int64_t>(static_cast<float>(slot.time) - elapsed);
            state = SlotState::Unlocking;
        } else if (slot.timed) {
            state = SlotState::Ready;
        }
        engine::Node* node = packSlotNodes[i];
        const bool unlocking = state == SlotState::Unlocking;
        if (auto* countdown = slotChild<engine::Label>(node, kTagSlotCountdown))
            countdown->setString(unlocking ? Util::secs_to_str(slot.time) : "");
        if (auto* rank = slotChild<engine::Label>(node, kTagSlotRank))
            rank->setString(lookup(kRankNames, static_cast<int>(slot.pack.rank)));
        // All three button pictures are set alike, so the panel looks the same when pressed.
        if (auto* panel = slotChild<engine::Button>(node, kTagSlotPanel)) {
            const std::string picture = panelPicture(state);
            panel->loadPictures(picture, picture, picture);
        }
        if (auto* chest = slotChild<engine::Sprite>(node, kTagSlotLockedChest)) chest->setVisible(state == SlotState::Locked);
        if (auto* openNow = slotChild<engine::Sprite>(node, kTagSlotOpenNow)) openNow->setVisible(unlocking);
        // The price is worked out anew from the time left on each pass, and blanked in the other
        // states.
        if (auto* price = slotChild<engine::Label>(node, kTagSlotOpenNowPrice))
            price->setString(unlocking ? vtos(openNowPrice(slot.time)) : "");
    }
}

void MainMenu::onPackTapped(std::size_t index) {
    Util::soundNavFwd();
    // Any tap on a pack ends the tutorial, whatever the slot's state. Storing the setting keeps
    // the arrow from coming back the next time the screen is built.
    if (bonusPackTutorial) {
        bonusPackTutorial = false;
        Setting::set(Setting::kShowBonusPackTut, false);
        if (bonusPackArrow) bonusPackArrow->setVisible(false);
    }
    // The index was fixed when the button was made, and packSlots may have been replaced since.
    if (index >= packSlots.size()) return;
    const CardPackSlot& slot = packSlots[index];
    switch (stateOf(slot)) {
        case SlotState::Ready:
            // A finished pack needs no confirmation. Nothing changes locally until the reply
            // reaches onCollectSlot.
            sendSlotRequest(&Serializer::collectCardPackSlotReq, slot.slotId);
            break;
        case SlotState::Unlocking:
            offerOpenNow(slot);
            break;
        case SlotState::Locked:
            offerUnlock(slot);
            break;
        case SlotState::Empty:
            break;
    }
}

void MainMenu::offerOpenNow(const CardPackSlot& slot) {
    const std::int32_t price = openNowPrice(slot.time);
    // Owning exactly the price is enough: with a price of 10, a balance of 10 goes on to the
    // confirmation and 9 leads to the shop offer.
    if (amountOf(Global::rws, RewardType::STACKS) < price) {
        if (!slotMessageDialog) return;
        slotMessageDialog->setDialogBox("SORRY, INSUFFICIENT FUNDS!", "STACKS AND COINS AVAILABLE IN THE SHOP", "CANCEL",
                                        "SHOP", CustDialogBox::kModeTwoButtons);
        slotMessageDialog->secondCallback = [] { Global::routes.shop.open(ShopOpening::AT_TOP); };
        slotMessageDialog->setVisibleDialogBox(true);
        return;
    }
    // Copied out because the slot is a reference into packSlots, which a home reply may replace
    // while the dialog is open. The request carries only this id, not the price shown.
    const std::int32_t slotId = slot.slotId;
    confirmSlotRequest("OPEN PACK NOW FOR " + vtos(price) + " STACKS?", "dialog_box_open_now.png",
                       [slotId] { sendSlotRequest(&Serializer::openCardPackSlotNowReq, slotId); });
}

void MainMenu::offerUnlock(const CardPackSlot& slot) {
    // One unlock may run at a time, and a time above zero in any slot counts as running. A
    // finished pack waiting to be collected stands at zero or below and does not block the next.
    const bool unlockRunning =
        std::any_of(packSlots.begin(), packSlots.end(), [](const CardPackSlot& other) { return other.time > 0; });
    if (unlockRunning) {
        showSlotMessage("UNLOCK ALREADY IN PROGRESS!", "FINISH UNLOCKING THAT PACK FIRST!");
        return;
    }
    // Whole hours by integer division: 10800 seconds reads as 3, and any part of an hour is
    // dropped.
    const std::int64_t hours = lookup(kCardPackUnlockSeconds, slot.pack.type) / 3600;
    const std::int32_t slotId = slot.slotId;
    confirmSlotRequest("START " + vtos(hours) + " HOUR UNLOCK NOW?", "dialog_box_start_unlock.png",
                       [slotId] { sendSlotRequest(&Serializer::unlockCardPackSlotReq, slotId); });
}

// One dialog serves both the unlock and the open-now question, so the text, picture and callback
// are all set again on each use; a callback left over would send the request of an earlier
// question.
void MainMenu::confirmSlotRequest(const std::string& line, const std::string& textBox, std::function<void()> send) {
    if (!slotConfirmDialog) return;
    slotConfirmDialog->setDialogBox("", line, "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    slotConfirmDialog->setTextBox(textBox);
    slotConfirmDialog->secondCallback = std::move(send);
    slotConfirmDialog->setVisibleDialogBox(true);
}

// The confirmation goes first: it lies above the message and would keep it from being dismissed.
void MainMenu::showSlotMessage(const std::string& line1, const std::string& line2) {
    if (slotConfirmDialog) slotConfirmDialog->setVisibleDialogBox(false);
    // The confirmation has been hidden by now, even if there is no message dialog to show.
    if (!slotMessageDialog) return;
    slotMessageDialog->setDialogBox(line1, line2, "OK", "", CustDialogBox::kModeOneButton);
    slotMessageDialog->setVisibleDialogBox(true);
}

void MainMenu::onUnlockSlot(torvinet::packet& packet) {
    std::int32_t slotId = 0;
    ErrorCode code = ERR_SUCCESS;
    std::int64_t secondsLeft = 0;
    Serializer::unlockCardPackSlotResp(false, packet, slotId, code, secondsLeft);
    if (code != ERR_SUCCESS) {
        showSlotMessage("OOPS. UNLOCK DIDN'T WORK.", "PLEASE TRY AGAIN.");
        return;
    }
    // The slot is searched for by its id, since the reply knows nothing of positions on screen. An
    // id that is no longer present changes nothing.
    for (CardPackSlot& slot : packSlots) {
        if (slot.slotId != slotId) continue;
        // Both fields are needed: the flag marks the timer as started and the time keeps it
        // Unlocking. The picture and countdown follow on the next per-second pass.
        slot.time = secondsLeft;
        slot.timed = 1;
    }
    // The failure path above needs no such line, because showSlotMessage hides the confirmation
    // itself.
    if (slotConfirmDialog) slotConfirmDialog->setVisibleDialogBox(false);
}

void MainMenu::onCollectSlot(torvinet::packet& packet) {
    std::int32_t slotId = 0;
    ErrorCode code = ERR_SUCCESS;
    std::vector<CardPack> packs;
    Serializer::collectCardPackSlotResp(false, packet, slotId, code, packs);
    if (code != ERR_SUCCESS) {
        gameLog().error("Error! Code {}", errorCodeName(code));
        showSlotMessage("OOPS. PACK OPENING DIDN'T WORK.", "PLEASE TRY AGAIN.");
        return;
    }
    // The result can be ignored: for an empty list revealPacks has already shown its message, and
    // no purchase is reported from here.
    revealPacks(std::move(packs), CardPackPage::HOME);
}

// Takes the packs by value so they can be moved on to the reveal screen. Returns false if there
// were none, which keeps onCardPacks from reporting a purchase.
bool MainMenu::revealPacks(std::vector<CardPack> packs, CardPackPage page) {
    if (packs.empty()) {
        gameLog().error("No pack to reveal");
        showSlotMessage("OOPS. PACK OPENING DIDN'T WORK.", "PLEASE TRY AGAIN.");
        return false;
    }
    // The user's rank is derived from the trophies in the global wallet, not from the packs.
    const UserRank rank = getTrophyProgressVal(amountOf(Global::rws, RewardType::TROPHIES));
    // Read before the call that moves the packs, because arguments may be evaluated in any order.
    // The first pack's type stands for the whole list.
    const CardPackType type = packs.front().type;
    Global::routes.packReveal.open(std::move(packs), type, page, rank);
    return true;
}
