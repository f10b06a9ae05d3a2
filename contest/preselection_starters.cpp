// The starter screen: four slots, the enter buttons and the auction tutorial's script.
#include <algorithm>

#include "contest/card_id_name.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/preselection.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"

using namespace contest_widgets;

namespace {

constexpr float kSlotScale = 0.45f;
constexpr float kFirstSlotX = 135;
// The four slots get x = 135, 405, 675 and 945.
constexpr float kSlotSpacing = 270;
constexpr float kSlotY = 1245;
constexpr float kSlotArrowDx = -20;
constexpr float kSlotArrowDy = 145;
const engine::Vec2 kEnterAt{540, 585};
const engine::Vec2 kH2hTutorialEnterAt{540, 200};
constexpr int kH2hTutorialEnterZ = 3;
constexpr float kEnterArrowDx = -25;
constexpr float kEnterArrowDy = -30;
const engine::Vec2 kTutorialTitleAt{540, 1660};
constexpr float kTutorialTitleSize = 55;
constexpr int kOverContentZ = 2;
constexpr float kPickStartersDy = -377;
// The y part is added to visibleSize.height, so the arrow keeps its distance from the top edge on
// screens of different height.
const engine::Vec2 kPickStartersArrowFromTop{66, -512};

engine::Vec2 slotPosition(int slot) { return {kFirstSlotX + kSlotSpacing * static_cast<float>(slot), kSlotY}; }

// For slot 0 at (135, 1245) this gives (115, 1390).
engine::Vec2 slotArrowPosition(const engine::Node& slot) {
    return {slot.getPosition().x + kSlotArrowDx, slot.getPosition().y + kSlotArrowDy};
}

}  // namespace

// The slots come first because the tutorial's arrow takes its place from cardSlots[0].
void Preselection::addStarterScreen() {
    addSlots();
    addEnterButtons();
    addAuctionTutorialParts();
}

void Preselection::addSlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Button* slot = addButton(*container, {"select_empty.png", "select_empty_pressed.png", "select_empty.png"},
                                         slotPosition(i), 0, [this, i] { onSlotTouched(i); });
        // Stored even when null, so index and slot number stay in step; later code checks for null
        // before using a slot.
        cardSlots[static_cast<std::size_t>(i)] = slot;
        if (!slot) continue;
        slot->setScale(kSlotScale);
        slot->setTag(kEmptySlotTag);
        // In the auction tutorial the user fills slot 0 and fillTutorialSlots() the rest, so the
        // others don't react.
        slot->setEnabled(!auctionTutorial || i == 0);
    }
}

// Builds all three enter buttons and shows the one for the current mode. The plain one and the
// auction tutorial's share kEnterAt, which is why the plain one is hidden whenever auctionTutorial
// is set.
void Preselection::addEnterButtons() {
    const std::string enterPictures = key.style == GAME_STYLE_TOURNAMENT ? "enter_draft" : "enterdraft_nocost";
    enterButton = addButton(*container, pictureSet(enterPictures), kEnterAt, 0, [this] { enter(); });
    if (enterButton) {
        enterButton->setName("enter");
        // setReady() enables it once a slot is filled, or when there are no eligible cards to pick
        // from.
        enterButton->setEnabled(false);
        enterButton->setVisible(!h2hTutorial && !auctionTutorial);
    }

    h2hTutorialEnter = addButton(*container, pictureSet("enter_tutorial"), kH2hTutorialEnterAt, kH2hTutorialEnterZ, [this] {
        Util::soundEffect(kSoundEnter);
        joinTutorial();
    });
    if (h2hTutorialEnter) {
        h2hTutorialEnter->setName("h2hTutorialEnter");
        h2hTutorialEnter->setVisible(h2hTutorial);
        const engine::Size& size = h2hTutorialEnter->getContentSize();
        if (engine::Sprite* arrow = addSprite(*h2hTutorialEnter, "arrow.png",
                                              {size.width / 2 + kEnterArrowDx, size.height + kEnterArrowDy})) {
            arrow->setAnchorPoint({0.5f, 0});
            bounceForever(*arrow);
        }
    }

    auctionTutorialEnter = addButton(*container, pictureSet("enter_tutorial"), kEnterAt, 0, [this] {
        // Checks the slots again at the tap: an incomplete lineup brings up the tutorial's dialog
        // instead of joining.
        if (!cardSlotsMaxed()) {
            if (tutorialDialog) tutorialDialog->setVisibleDialogBox(true);
            return;
        }
        Util::soundEffect(kSoundEnter);
        joinTutorial();
    });
    if (auctionTutorialEnter) {
        auctionTutorialEnter->setName("auctionTutorialEnter");
        auctionTutorialEnter->setEnabled(false);
        auctionTutorialEnter->setVisible(auctionTutorial);
    }
}

void Preselection::addAuctionTutorialParts() {
    if (engine::Label* title =
            addLabel(*container, "BUILD A CONTEST LINEUP!", kHelveticaFont, kTutorialTitleSize, kTutorialTitleAt)) {
        title->setName("tutorialTitle");
        title->setVisible(auctionTutorial);
    }
    // Without slot 0 there is no arrow, so code that moves or hides slotArrow checks it first.
    if (cardSlots[0]) {
        slotArrow = addSprite(*container, "arrow.png", slotArrowPosition(*cardSlots[0]));
        if (slotArrow) {
            slotArrow->setName("slotArrow");
            slotArrow->setVisible(auctionTutorial);
            bounceForever(*slotArrow);
        }
    }
    readyPicture = addSprite(*container, "predraft_selection_bg_rdybattle.png",
                             {visibleSize.width / 2, visibleSize.height / 2}, kOverContentZ);
    if (readyPicture) {
        readyPicture->setName("readyPicture");
        readyPicture->setVisible(false);
    }
}

void Preselection::onSlotTouched(int slot) {
    Util::soundNavFwd();
    showPreselectDialog(slot);
}

// A slot's name is its record of what it holds: the card's id, or empty for no card. Any other
// text counts as filled too, and the tag plays no part here.
bool Preselection::slotFilled(int slot) const {
    const engine::Button* button = getSlot(slot);
    return button && !button->getName().empty();
}

int Preselection::filledSlotCount() const {
    int filled = 0;
    for (int i = 0; i < kSlotCount; ++i) filled += slotFilled(i) ? 1 : 0;
    return filled;
}

// Wants four cards, or as many as are eligible: one eligible card needs one filled slot, five need
// four. With none eligible, four empty slots already count as maxed.
bool Preselection::cardSlotsMaxed() const {
    const std::size_t wanted = std::min<std::size_t>(kSlotCount, eligibleCards.size());
    return static_cast<std::size_t>(filledSlotCount()) == wanted;
}

void Preselection::placeCardInSlot(int slot, const Card& card, bool placeholder, bool keepName) {
    engine::Button* button = getSlot(slot);
    if (!button) return;
    button->setName("");
    // Takes out the card shown before, so a slot never shows two cards on top of each other.
    button->removeAllChildren();
    if (!keepName) {
        button->setName(cardIdName(card.cardId));
        // A placeholder keeps the empty tag although the slot has a name. slotFilled() therefore
        // counts it, while joining can tell it from the user's own card.
        button->setTag(placeholder ? kEmptySlotTag : kFilledSlotTag);
    }
    PlayerCard* widget = PlayerCard::create(card, static_cast<std::uint64_t>(fetchTime), true, true);
    if (widget) {
        widget->stateOn = key.style == GAME_STYLE_TOURNAMENT || key.style == GAME_STYLE_EXHIBITION;
        widget->setState(widget->getState());
        const engine::Size& size = button->getContentSize();
        widget->setPosition(size.width / 2, size.height / 2);
        widget->setSwallowTouches(true);
        // The card lies over the slot's button and swallows its touches, so it has to pass the tap
        // on itself.
        widget->tapCallback = [this, slot] { onSlotTouched(slot); };
        button->addChild(widget, 0, kSlotCardTag);
    }
    // Must follow the naming, since setReady() counts names. In the auction tutorial this call may
    // place further cards before it returns.
    setReady();
}

void Preselection::clearSlot(int slot) {
    engine::Button* button = getSlot(slot);
    if (!button) return;
    button->setName("");
    button->setTag(kEmptySlotTag);
    button->removeAllChildren();
    setReady();
}

// Has to run after every change of a slot's name. The plain button needs one filled slot, the
// tutorial's needs all that can be filled. While the tutorial is at step 0 it also either ends the
// picking or fills the free slots.
void Preselection::setReady() {
    if (enterButton) enterButton->setEnabled(filledSlotCount() > 0 || eligibleCards.empty());
    if (auctionTutorialEnter) auctionTutorialEnter->setEnabled(cardSlotsMaxed());
    // Once the script has moved on, a slot that is emptied stays empty.
    if (!auctionTutorial || tutorialStep != 0) return;
    if (cardSlotsMaxed()) {
        executeTutorialStep(kTutorialSlotsSet);
        return;
    }
    fillTutorialSlots();
}

// Slot 0 is left to the user; the others take the eligible cards after the first. Placing a
// card comes back here, so each pass reads the slots afresh.
void Preselection::fillTutorialSlots() {
    // With cards 61 to 66, slot 1 takes 62; the nested pass notes 62 and gives slot 2 card 63; the
    // next notes both and gives slot 3 card 64. The outer passes then find those slots filled. Ids
    // get noted more than once, which is harmless because the list is only searched.
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Button* slot = getSlot(i);
        if (!slot) continue;
        if (slotFilled(i)) {
            if (const auto id = cardIdFromName(slot->getName())) tutorialCardIds.push_back(*id);
            continue;
        }
        if (i == 0) {
            if (slotArrow) slotArrow->setPosition(slotArrowPosition(*slot));
            continue;
        }
        // Slot i needs more than i eligible cards: with two, slot 1 is filled and slots 2 and 3
        // stay empty. It also ensures a second card exists, so begin() + 1 below is valid.
        if (static_cast<std::size_t>(i) >= eligibleCards.size()) continue;
        const auto unused = std::find_if(eligibleCards.begin() + 1, eligibleCards.end(), [&](const Card& card) {
            return std::find(tutorialCardIds.begin(), tutorialCardIds.end(), static_cast<std::int32_t>(card.cardId)) ==
                   tutorialCardIds.end();
        });
        // When every card after the first is in use, the slot is left empty.
        if (unused != eligibleCards.end()) placeCardInSlot(i, *unused, false, false);
    }
}

void Preselection::executeTutorialStep(PreselTutorialSteps step) {
    switch (step) {
    // Leaves tutorialStep at 0, and that is what lets setReady() go on filling slots.
    case kTutorialPickStarters:
        if (auctionTutorialEnter) auctionTutorialEnter->setVisible(false);
        if (engine::Sprite* hint = addSprite(*container, "pick_your_starters.png",
                                             {visibleSize.width / 2, visibleSize.height + kPickStartersDy}, kOverContentZ))
            hint->setTag(kPickStartersTag);
        if (engine::Sprite* hintArrow = addSprite(*container, "pick_your_starters_arrow.png",
                                                  {kPickStartersArrowFromTop.x, visibleSize.height + kPickStartersArrowFromTop.y},
                                                  kOverContentZ))
            hintArrow->setTag(kPickStartersArrowTag);
        // Comes after the hints are added, because the next step takes them away by their tags.
        // With no eligible cards the slots are maxed from the start and the script runs straight
        // through.
        if (cardSlotsMaxed()) executeTutorialStep(kTutorialSlotsSet);
        break;
    case kTutorialSlotsSet:
        // Set first, so a setReady() call from here on can't start this step a second time.
        tutorialStep = kTutorialSlotsSet;
        for (engine::Button* slot : cardSlots)
            if (slot) slot->setEnabled(false);
        if (slotArrow) slotArrow->setVisible(false);
        container->removeChildByTag(kPickStartersTag);
        container->removeChildByTag(kPickStartersArrowTag);
        // Nothing else asks for the last step, which brings the enter button back.
        executeTutorialStep(kTutorialReady);
        break;
    case kTutorialReady:
        tutorialStep = kTutorialReady;
        if (auctionTutorialEnter) auctionTutorialEnter->setVisible(true);
        if (readyPicture) readyPicture->setVisible(true);
        break;
    }
}
