// The slot rows of the training screen: building them, a card in and out of a slot, the
// once-a-second countdown, and the train, collect and unlock actions with their replies.
#include <algorithm>
#include <string>

#include "client/global.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/training.hpp"
#include "collection/training_dialog_box.hpp"
#include "collection/training_rules.hpp"
#include "collection/training_widgets.hpp"
#include "engine/actions.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_time.hpp"
#include "protocol/error_code.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"
#include "ui/user_details.hpp"

using namespace training_widgets;

namespace {

constexpr CurrencyFlowType kSpend = 2;
constexpr CurrencyFlowSource kTrainingSource = 7;

constexpr float kViewHeight = 1600;
constexpr float kRowPitch = 360;
constexpr float kInnerMargin = 100;
constexpr float kFirstRowBelowTop = 200;
constexpr float kRightMargin = 50;

constexpr float kAddCardX = 20;
constexpr float kAddCardScale = 0.44f;
const engine::Vec2 kCollectAt{600, 115};
constexpr float kStatusSize = 40;
constexpr float kStatusBelowTop = 60;
constexpr float kXPSize = 50;
constexpr float kXPY = 240;
constexpr float kTimeLeftSize = 30;
constexpr float kTimeLeftY = 190;
constexpr float kBarY = 105;
constexpr float kTimeSizeUnlocked = 95;
constexpr float kTimeUnlockedRightMargin = 70;
constexpr float kTimeUnlockedY = 90;
constexpr float kTimeSizeLocked = 50;
constexpr float kTimeLockedY = 170;
constexpr float kUnlockY = 90;
constexpr float kUnlockScale = 0.95f;
constexpr float kStacksIconScale = 0.2f;
constexpr float kStacksIconRight = 350;
constexpr float kPriceLeft = 360;
constexpr float kPriceSize = 45;
constexpr float kPriceBelowMiddle = 2;
const std::string kPriceFont = "fonts/Agency_FB_Bold.ttf";

constexpr float kCollectPopSeconds = 0.3f;
constexpr float kCollectPopScale = 2.0f;
constexpr float kEmptyAfterCollectSeconds = 1.5f;

const std::string kEmptyText = "ADD PLAYER TO BEGIN TRAINING";
const std::string kLockedText = "TRAINING SLOT IS LOCKED";
const std::string kCollectText = "TAP COLLECT TO COMPLETE";
const engine::Color3B kOngoingXPColour = toColor(kColourRed);
const engine::Color3B kGrey = toColor(kColourGrey);

// Same clock and unit as fetchTime, so the two can be subtracted.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(cur_time() / 1000); }

// Gives null both when no child has the tag and when the child is of another type, so callers test
// the result before use.
template <class Widget = engine::Node>
Widget* childOf(const engine::Node& row, int tag) {
    return dynamic_cast<Widget*>(row.getChildByTag(tag));
}

// A row that lacks the widget is passed over, since a widget that could not be created is simply
// left out of its row.
void setShown(const engine::Node& row, int tag, bool shown) {
    if (engine::Node* child = row.getChildByTag(tag)) child->setVisible(shown);
}

engine::Label* addRightLabel(engine::Node& row, const std::string& text, float size, const engine::Vec2& at, int tag) {
    engine::Label* label = addLabel(row, text, size, at, kRightMiddle);
    if (label) label->setTag(tag);
    return label;
}

}  // namespace

// Builds the list in three passes: the rows, then the cards of the occupied slots, then a first
// tick that brings the times and the assist label up to date.
void Training::createPlayersMenu() {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    rowsContainer->removeAllChildren();
    // These pointers do not keep the sprites alive, so they are dropped together with the rows
    // removed above.
    rows.clear();
    engine::ScrollView* list = engine::ScrollView::create();
    if (!list) return;
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setContentSize({visibleSize.width, kViewHeight});
    // Four slots need 360 * 4 + 100 = 1540, five need 1900.
    const float innerHeight = kRowPitch * static_cast<float>(orderedSlots.size()) + kInnerMargin;
    list->setInnerContainerSize({visibleSize.width, innerHeight});
    // Top-left corner at (0, 1600): the view is anchored at its bottom-left corner.
    list->setPosition(0, 0);
    rowsContainer->addChild(list);
    // A list shorter than the view is laid out from the view's top: for four slots that is 1600
    // and not 1540, so the rows do not hang low.
    const float top = std::max(innerHeight, kViewHeight);
    for (std::size_t i = 0; i < orderedSlots.size(); ++i) {
        engine::Sprite* row = addRow(orderedSlots[i], static_cast<int>(i), top);
        if (!row) continue;
        list->addChild(row);
        rows.push_back(row);
    }
    // A pass of its own, because placeCardInSlot searches the finished rows by slot id.
    for (const TrainingSlot& slot : orderedSlots) {
        // Card id 0 marks a free slot.
        if (slot.cardId == 0) continue;
        const auto card = std::find_if(deck.begin(), deck.end(), [&](const Card& c) {
            return c.cardId == static_cast<std::uint32_t>(slot.cardId);
        });
        // A card id that the deck does not contain leaves the row looking empty.
        if (card != deck.end()) placeCardInSlot(slot.slotId, *card);
    }
    schedule([this](float dt) { tick(dt); }, 1.0f, kTickKey);
    // Updates the rows now and not a second later. A step of zero takes nothing off the assist
    // countdown.
    tick(0);
}

// Creates the widgets for the free, training and finished states at once and hides those that do
// not apply. Later changes find them by tag and only switch them, so a tag set here must match the
// one used there.
engine::Sprite* Training::addRow(const TrainingSlot& slot, int index, float top) {
    const bool locked = slot.locked != 0;
    engine::Sprite* row = engine::Sprite::create(locked ? "training_block_locked.png" : "training_block.png");
    if (!row) return nullptr;
    // The name is the link between a row and its slot: rowOfSlot searches for it, slotOfRow turns
    // it back into an id.
    row->setName(std::to_string(slot.slotId));
    // With a top of 1600 the first row is centred at 1400, the second at 1040.
    row->setPosition(visibleSize.width / 2, top - kFirstRowBelowTop - kRowPitch * static_cast<float>(index));
    const float w = row->getContentSize().width;
    const float h = row->getContentSize().height;

    // The callback keeps the position in display order, which is what showTrainingDialog and the
    // picker expect, and not the slot id.
    if (engine::Button* add = addButton(*row, "training_emptyslot.png", {kAddCardX, h / 2},
                                        [this, index] {
                                            Util::soundNavFwd();
                                            showTrainingDialog(index);
                                        },
                                        kLeftMiddle)) {
        add->setScale(kAddCardScale);
        add->setTag(kTagAddCard);
        add->setVisible(!locked);
    }
    if (engine::Button* collectButton = addButton(*row, "training_collect.png", kCollectAt, [this, row] { collect(*row); })) {
        collectButton->setTag(kTagCollect);
        // Appears when the card's time is up, in placeCardInSlot or in tickRow.
        collectButton->setVisible(false);
    }
    addRightLabel(*row, locked ? kLockedText : kEmptyText, kStatusSize, {w - kRightMargin, h - kStatusBelowTop},
                  kTagStatus);
    if (engine::Label* xp = addRightLabel(*row, "+" + std::to_string(slot.xpGain) + " XP", kXPSize,
                                          {w - kRightMargin, kXPY}, kTagXP))
        xp->setColor(kGrey);
    // Carries no tag of its own because nothing looks the caption up again.
    if (engine::Label* caption = addRightLabel(*row, "TIME LEFT", kTimeLeftSize, {w - kRightMargin, kTimeLeftY},
                                               engine::Node::kInvalidTag)) {
        caption->setColor(kGrey);
        caption->setVisible(!locked);
    }
    if (engine::Sprite* base = addSprite(*row, "training_progress_bar_base.png", {w - kRightMargin, kBarY}, kRightMiddle)) {
        base->setTag(kTagBarBase);
        base->setVisible(false);
    }
    if (engine::LoadingBar* bar = engine::LoadingBar::create("training_progress_bar.png", 0)) {
        bar->setAnchorPoint(kRightMiddle);
        bar->setPosition(w - kRightMargin, kBarY);
        bar->setName(std::to_string(slot.duration));
        row->addChild(bar, 0, kTagBar);
    }
    // A row without a card shows the slot's full duration; placing a card replaces it with the
    // time left.
    const std::string duration = Util::secs_to_str(slot.duration);
    engine::Label* time =
        locked ? addRightLabel(*row, duration, kTimeSizeLocked, {w - kRightMargin, kTimeLockedY}, kTagTime)
               : addRightLabel(*row, duration, kTimeSizeUnlocked, {w - kTimeUnlockedRightMargin, kTimeUnlockedY}, kTagTime);
    if (time) time->setColor(kGrey);
    if (locked) addUnlockButton(*row, slot);
    return row;
}

// The price follows from the slot's XP gain. For a gain without a known price the error is logged
// and the row stays locked without a button.
void Training::addUnlockButton(engine::Sprite& row, const TrainingSlot& slot) {
    const std::optional<std::int32_t> price = training_rules::unlockPrice(slot.xpGain);
    if (!price) {
        gameLog().error("Training slot with unknown cost for XP gain of {}", slot.xpGain);
        return;
    }
    const float w = row.getContentSize().width;
    // Slot and price are captured by value, since the callback runs long after the references
    // passed in here have gone.
    engine::Button* unlock = addButton(row, "training_block_unlock.png", {w - kRightMargin, kUnlockY},
                                       [this, slot, cost = *price] { askToUnlock(slot, cost); }, kRightMiddle);
    if (!unlock) return;
    unlock->setScale(kUnlockScale);
    const float y = unlock->getContentSize().height / 2 - kPriceBelowMiddle;
    // Icon and price meet around a fixed gap: one ends at 350, the other starts at 360.
    if (engine::Sprite* icon = addSprite(*unlock, Tex::kRewardIcons.at(RewardType::STACKS), {kStacksIconRight, y},
                                         kRightMiddle))
        icon->setScale(kStacksIconScale);
    addLabel(*unlock, std::to_string(*price), kPriceSize, {kPriceLeft, y}, kLeftMiddle, kPriceFont);
}

engine::Sprite* Training::rowOfSlot(std::int32_t slotId) const {
    const std::string name = std::to_string(slotId);
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const engine::Sprite* row) { return row->getName() == name; });
    return it == rows.end() ? nullptr : *it;
}

// The way back from a row to its slot. The pointer leads into the slots map, so it must not be
// kept beyond the next slots reply, which clears that map. A name that is no known id gives null.
const TrainingSlot* Training::slotOfRow(const engine::Sprite& row) const {
    const std::optional<std::int32_t> id = collection_widgets::idFromName<std::int32_t>(row.getName());
    const auto it = id ? slots.find(*id) : slots.end();
    return it == slots.end() ? nullptr : &it->second;
}

// Turns a free row into one in training. Row, slot and add button are checked before the first
// change, so a false result means that nothing was touched.
bool Training::placeCardInSlot(std::int32_t slotId, const Card& card) {
    engine::Sprite* row = rowOfSlot(slotId);
    const TrainingSlot* slot = row ? slotOfRow(*row) : nullptr;
    auto* add = row ? childOf<engine::Button>(*row, kTagAddCard) : nullptr;
    if (!slot || !add) return false;
    add->removeAllChildren();
    // An occupied slot must not open the picker.
    add->setEnabled(false);
    // The card id as name marks the slot as taken: tickRow skips a button with an empty name,
    // collect reads the id to send, and onCollectCard finds the row by it.
    add->setName(std::to_string(card.cardId));
    PlayerCard* widget = PlayerCard::create(card, fetchTime, true, false);
    if (widget) {
        widget->setPosition(add->getContentSize().width / 2, add->getContentSize().height / 2);
        add->addChild(widget, 0, kTagCard);
    }
    row->setTexture("training_block_ongoing.png");
    // Hidden while the card trains; tickRow brings it back with the text about collecting.
    setShown(*row, kTagStatus, false);
    if (auto* xp = childOf(*row, kTagXP)) xp->setColor(kOngoingXPColour);
    // Without a card widget there is no countdown to read, so the time left counts as zero.
    const std::int64_t left = widget ? widget->getCooldownRemaining() : 0;
    if (auto* time = childOf<engine::Label>(*row, kTagTime)) {
        time->setColor(engine::kColorWhite);
        time->setString(Util::secs_to_str(left));
    }
    setShown(*row, kTagBarBase, true);
    if (auto* bar = childOf<engine::LoadingBar>(*row, kTagBar)) bar->setPercent(training_rules::percentDone(slot->duration, left));
    // A card whose time ran out before the screen was opened can be collected right away.
    setShown(*row, kTagCollect, left <= 0);
    return true;
}

// Takes back what placeCardInSlot and tickRow changed, so the row is free for the next card.
void Training::removeCardInSlot(std::int32_t slotId) {
    engine::Sprite* row = rowOfSlot(slotId);
    const TrainingSlot* slot = row ? slotOfRow(*row) : nullptr;
    if (!slot) return;
    if (auto* add = childOf<engine::Button>(*row, kTagAddCard)) {
        add->removeAllChildren();
        add->setEnabled(true);
        // The empty name tells tickRow and onCollectCard that no card is here any more.
        add->setName("");
    }
    row->setTexture("training_block.png");
    if (auto* status = childOf<engine::Label>(*row, kTagStatus)) {
        status->setVisible(true);
        // The text has to be restored as well as shown, because tickRow has put the one about
        // collecting in its place.
        status->setString(kEmptyText);
    }
    if (auto* xp = childOf(*row, kTagXP)) xp->setColor(kGrey);
    if (auto* time = childOf<engine::Label>(*row, kTagTime)) {
        time->setColor(kGrey);
        time->setString(Util::secs_to_str(slot->duration));
    }
    setShown(*row, kTagBarBase, false);
    if (auto* bar = childOf<engine::LoadingBar>(*row, kTagBar)) bar->setPercent(0);
    setShown(*row, kTagCollect, false);
}

void Training::tick(float dt) {
    for (engine::Sprite* row : rows) tickRow(*row);
    tickAssistCountdown(dt);
}

void Training::tickRow(engine::Sprite& row) {
    auto* add = childOf<engine::Button>(row, kTagAddCard);
    auto* card = add ? childOf<PlayerCard>(*add, kTagCard) : nullptr;
    const TrainingSlot* slot = slotOfRow(row);
    // Free and locked rows have no card widget and keep their fixed texts.
    if (!card || add->getName().empty() || !slot) return;
    const std::int64_t left = card->getCooldownRemaining();
    if (auto* time = childOf<engine::Label>(row, kTagTime)) time->setString(Util::secs_to_str(left));
    auto* bar = childOf<engine::LoadingBar>(row, kTagBar);
    // Whole seconds, so this covers zero and below. The branch runs again on each tick until the
    // card is collected, and setting the same state twice changes nothing.
    if (left < 1) {
        if (auto* status = childOf<engine::Label>(row, kTagStatus)) {
            status->setString(kCollectText);
            status->setVisible(true);
        }
        setShown(row, kTagBarBase, false);
        if (bar) bar->setPercent(0);
        setShown(row, kTagCollect, true);
    } else if (bar) {
        bar->setPercent(training_rules::percentDone(slot->duration, left));
    }
}

void Training::showTrainingDialog(int slotIndex) {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= orderedSlots.size()) return;
    // Remembered for beginTraining: the picker can tell the chosen card but not the slot it was
    // opened for.
    selectedSlotIndex = slotIndex;
    // Filled before it is shown, so the cards of the former slot do not appear.
    picker->setDialogBox(this, slotIndex);
    picker->setVisible(true);
    if (pointer) pointer->setVisible(false);
}

void Training::beginTraining() {
    picker->setVisible(false);
    // Starts at the screen's remembered index, which is checked again because the slots may have
    // been replaced since the picker was opened.
    if (selectedSlotIndex < 0 || static_cast<std::size_t>(selectedSlotIndex) >= orderedSlots.size()) return;
    torvinet::packet request;
    std::int32_t cardId = static_cast<std::int32_t>(picker->getSelectedCard().cardId);
    std::int32_t slotId = orderedSlots[static_cast<std::size_t>(selectedSlotIndex)].slotId;
    Serializer::trainCardReq(true, request, cardId, slotId);
    // Only a request: coins, deck and row stay as they are until onTrainCard receives a success.
    Global::send(request);
}

// Applies a training the server has accepted: the deck is updated first, then the wallet, then the
// row.
void Training::onTrainCard(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t cardId = 0;
    std::int32_t slotId = 0;
    Serializer::trainCardResp(false, packet, code, cardId, slotId);
    if (code != ERR_SUCCESS) return;
    const auto slot = slots.find(slotId);
    const auto trained = std::find_if(deck.begin(), deck.end(), [&](const Card& c) {
        return c.cardId == static_cast<std::uint32_t>(cardId);
    });
    // Checked before anything is charged, so an unknown slot or card leaves wallet and deck alone.
    if (slot == slots.end() || trained == deck.end()) {
        gameLog().error("Training started for slot {} and card {}, which the screen does not show", slotId, cardId);
        return;
    }
    // Cooldowns count from fetchTime, not from now, so the time since the fetch is added. Fetched
    // at 1000, started at 1060 and lasting 600 seconds, the cooldown is 600 + 1060 - 1000 = 660
    // and ends at 1660, which is 600 seconds from the start.
    const std::int64_t coolDown =
        saturatingSubtract<std::int64_t>(static_cast<std::int64_t>(slot->second.duration) + nowSeconds(),
                                         static_cast<std::int64_t>(fetchTime));
    for (Card& card : deck) {
        if (card.cardId != static_cast<std::uint32_t>(cardId)) continue;
        // Has to precede placeCardInSlot below: trained points into this deck, and the new widget
        // takes its countdown from the changed card.
        card.coolDown = coolDown;
        card.training = static_cast<std::uint32_t>(slotId);
    }
    chargeWallet(RewardType::COINS, slot->second.cost);
    topBar->updateCoins(false);
    placeCardInSlot(slotId, *trained);
    // Training costs coins, so the amount goes in the second place, as a negative number, and the
    // stacks are zero.
    Analytics::currency_flow(kSpend, 0, saturatingNegate(slot->second.cost), kTrainingSource, cardId, trained->xp,
                             trained->level, CardTier{static_cast<std::uint8_t>(trained->athlete.tier)});
}

// Sends the request and changes nothing in the row; onCollectCard does that when the reply is a
// success.
void Training::collect(const engine::Sprite& row) {
    Util::soundNavFwd();
    const auto* add = childOf<engine::Button>(row, kTagAddCard);
    // The add button's name holds the id of the card in the slot. If no id can be read from it,
    // nothing is sent.
    std::optional<std::int32_t> cardId = add ? collection_widgets::idFromName<std::int32_t>(add->getName()) : std::nullopt;
    if (!cardId) return;
    torvinet::packet request;
    Serializer::collectTrainingCardReq(true, request, *cardId);
    Global::send(request);
}

void Training::onCollectCard(torvinet::packet& packet) {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t cardId = 0;
    Serializer::collectTrainingCardResp(false, packet, code, cardId);
    if (code != ERR_SUCCESS) return;
    const std::string name = std::to_string(cardId);
    // The reply names the card and not the slot, so the row is found through the name
    // placeCardInSlot gave its add button.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const engine::Sprite* r) {
        const engine::Node* add = r->getChildByTag(kTagAddCard);
        return add && add->getName() == name;
    });
    const TrainingSlot* slot = row == rows.end() ? nullptr : slotOfRow(**row);
    if (!slot) {
        gameLog().error("Training collected for card {}, which no slot shows", cardId);
        return;
    }
    auto* add = childOf<engine::Button>(**row, kTagAddCard);
    if (auto* card = childOf<PlayerCard>(*add, kTagCard)) card->addXP(slot->xpGain);
    // A first step of zero seconds makes the label jump to double size; it then shrinks back to
    // normal in 0.3 seconds.
    animateTextChange(childOf<engine::Label>(**row, kTagXP), 0, kCollectPopScale, kCollectPopSeconds, 1.0f);
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("particles/training_complete.plist")) {
        burst->setTexture(engine::TextureCache::instance().addImage("particles/training_complete.png"));
        // The button is scaled and anchored at its left edge, so its position is not its middle.
        // The bounding box gives the visible area in the row's coordinates, which the burst needs
        // as a child of the row.
        const engine::Rect box = add->getBoundingBox();
        burst->setPosition(box.getMinX() + box.size.width / 2, box.getMinY() + box.size.height / 2);
        (*row)->addChild(burst);
    }
    // Copied out because the callback runs 1.5 seconds later, when a new slots reply may have
    // cleared the map the pointer leads into. The delay leaves the burst and the gained XP in view
    // before the row empties.
    const std::int32_t slotId = slot->slotId;
    (*row)->runAction(engine::sequence({engine::delayTime(kEmptyAfterCollectSeconds),
                                        engine::callFunc([this, slotId] { removeCardInSlot(slotId); })}));
    // The widget has its XP already; the deck is changed too, since the picker builds its cards
    // from it.
    for (Card& card : deck) {
        if (card.cardId != static_cast<std::uint32_t>(cardId)) continue;
        card.coolDown = -1;
        card.training = 0;
        // Added in 64 bits and then clamped: 2147483640 plus 25 stays at 2147483647 and does not
        // wrap to a negative number.
        card.xp = saturate<std::int32_t>(static_cast<std::int64_t>(card.xp) + slot->xpGain);
    }
}

void Training::askToUnlock(const TrainingSlot& slot, std::int32_t price) {
    // A wallet without stacks counts as too small, and nothing is sent then. Having exactly the
    // price is enough.
    const auto stacks = Global::rws.find(RewardType::STACKS);
    if (stacks == Global::rws.end() || stacks->second < price) {
        insufficientFundsDialog->setVisibleDialogBox(true);
        return;
    }
    // Kept for onUnlockSlot, which works out the amount to charge from this slot.
    slotToUnlock = slot;
    unlockConfirmDialog->setDialogBox("UNLOCK TRAINING SLOT", "FOR " + std::to_string(price) + " STACKS?", "CANCEL",
                                      "OK", CustDialogBox::kModeTwoButtons);
    // The second button is OK, so CANCEL sends nothing. Capturing the id alone keeps the callback
    // independent of the slot reference.
    unlockConfirmDialog->secondCallback = [slotId = slot.slotId] {
        torvinet::packet request;
        // The captured id is const inside the lambda, so the serializer gets a copy it may modify.
        std::int32_t id = slotId;
        Serializer::unlockTrainingSlotReq(true, request, id);
        Global::send(request);
    };
    unlockConfirmDialog->setVisibleDialogBox(true);
}
