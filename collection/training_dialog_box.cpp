/*
 * Fills and runs the card picker of the training screen. The frame, the back button and the begin
 * button are made once in init, while everything that depends on a slot lives in a content layer
 * that setDialogBox empties and builds again. A tap on an idle card marks it through a selector
 * sprite, keeps a copy of it and switches the begin button on if the coins cover the slot's cost.
 * The begin button only runs the callback its owner has set; the owner then reads the selected
 * card.
 */
#include "collection/training_dialog_box.hpp"

#include <string>

#include "client/global.hpp"
#include "collection/training.hpp"
#include "collection/training_widgets.hpp"
#include "engine/ref.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "ui/player_card.hpp"
#include "ui/screen_touches.hpp"
#include "ui/user_details.hpp"

using namespace training_widgets;

namespace {

const engine::Vec2 kBackgroundAt{540, 960};
const engine::Vec2 kPanelTop{540, 1400};
const engine::Vec2 kTitleAt{540, 1660};
constexpr float kTitleSize = 70;
constexpr float kTitleScale = 0.8333f;
const engine::Vec2 kBackAt{120, 1670};
const engine::Vec2 kBeginAt{540, 1500};
constexpr float kCoinScale = 0.7f;
constexpr float kCoinRight = 520;
constexpr float kCoinBelowMiddle = 2;
constexpr float kCostLeft = 530;
constexpr float kCostBelowMiddle = 10;
constexpr float kCostSize = 45;

const engine::Size kListView{1080, 1400};
constexpr float kRowHeight = 330;
constexpr float kFirstX = 150;
constexpr float kColumnPitch = 260;
constexpr float kFirstRowBelowTop = 165;
constexpr float kCardScale = 0.45f;

}  // namespace

TrainingDialogBox* TrainingDialogBox::create() { return engine::make<TrainingDialogBox>(); }

bool TrainingDialogBox::init() {
    if (!engine::Layer::init()) return false;
    addSprite(*this, Tex::kHomescreenImg, kBackgroundAt);
    addSprite(*this, "store_BG.png", kPanelTop, {0.5f, 1});
    if (engine::Label* title = addLabel(*this, "SELECT PLAYER TO TRAIN", kTitleSize, kTitleAt)) title->setScale(kTitleScale);
    backButton = addButton(*this, "back_button.png", kBackAt, [this] {
        Util::soundNavBack();
        // Only hides the picker: its contents stay until the next setDialogBox replaces them.
        setVisible(false);
    });
    if (!addBeginButton()) return false;
    content = engine::Layer::create();
    if (!content) return false;
    addChild(content);

    // The dispatcher does not ask whether a listener's node is shown: a hidden picker must let
    // the training screen below have its touches.
    ui::swallowTouchesWhile(*this, [this] { return isVisibleInHierarchy(); });
    setVisible(false);
    return true;
}

bool TrainingDialogBox::addBeginButton() {
    beginButton = addButton(*this, "begin_training.png", kBeginAt, [this] {
        Util::soundEffect("sound/select.mp3");
        // The callback is set by the owner after creation, and calling an empty std::function
        // would throw.
        if (beginAction) beginAction();
    });
    if (!beginButton) return false;
    beginButton->setEnabled(false);
    const float middle = beginButton->getContentSize().height / 2;
    // The icon ends at 520 and the price starts at 530, so the gap stays at 10 however many digits
    // the price has.
    if (engine::Sprite* coin = addSprite(*beginButton, Tex::kRewardIcons.at(RewardType::COINS),
                                         {kCoinRight, middle - kCoinBelowMiddle}, kRightMiddle))
        coin->setScale(kCoinScale);
    costLabel = addLabel(*beginButton, "0", kCostSize, {kCostLeft, middle - kCostBelowMiddle}, kLeftMiddle);
    return costLabel != nullptr;
}

void TrainingDialogBox::setDialogBox(Training* screen, int slotIndex) {
    training = screen;
    const auto& slots = training->getOrderedSlots();
    // The index counts in display order and is not a slot id. A bad one is logged and the former
    // contents stay untouched.
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots.size()) {
        gameLog().error("Training picker opened for slot index {} of {}", slotIndex, slots.size());
        return;
    }
    cost = slots[static_cast<std::size_t>(slotIndex)].cost;
    costLabel->setString(std::to_string(cost));
    // Removes the former list from the scene; the card pointers that referred into it are cleared
    // with it.
    content->removeAllChildren();
    cards.clear();
    // A card chosen for another slot must not carry over, so the begin button goes off as well.
    selectedCard = Card{};
    beginButton->setEnabled(false);
    if (UserDetails* topBar = UserDetails::create(false, true, true, true, false)) content->addChild(topBar);

    engine::ScrollView* list = engine::ScrollView::create();
    selectors = engine::Node::create();
    if (!list || !selectors) return;
    selectors->setName("selectors");
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setContentSize(kListView);
    const std::vector<Card>& deck = training->getDeck();
    // Rounds up to whole rows: 9 cards give (9 + 3) / 4 = 3 rows and a height of 990, 8 cards give
    // 2 rows. An empty deck gives none.
    const auto rowCount = static_cast<float>((deck.size() + kCardsPerRow - 1) / kCardsPerRow);
    layoutHeight = kRowHeight * rowCount;
    list->setInnerContainerSize({kListView.width, layoutHeight});
    // Top-left corner at (0, 1400), the bottom of the view on the screen's edge.
    list->setPosition(0, kPanelTop.y - kListView.height);
    content->addChild(list);
    // The negative z-order draws the selectors behind the cards.
    list->addChild(selectors, -1);

    for (std::size_t k = 0; k < deck.size(); ++k) {
        const auto column = static_cast<float>(k % kCardsPerRow);
        const auto row = static_cast<float>(k / kCardsPerRow);
        // The y axis points up, so rows are counted down from the top. With 9 cards, the one at
        // index 5 is in column 1 of row 1: x is 150 + 260 = 410, y is 990 - 165 - 330 = 495.
        const engine::Vec2 at{kFirstX + kColumnPitch * column, layoutHeight - kFirstRowBelowTop - kRowHeight * row};
        PlayerCard* card = PlayerCard::create(deck[k], training->getFetchTime(), true, true);
        // A card that could not be made leaves a gap, as the others keep their places.
        if (!card) continue;
        card->setScale(kCardScale);
        card->setPosition(at);
        card->setName(std::to_string(deck[k].cardId));
        card->tapCallback = [this, card] { select(*card); };
        list->addChild(card);
        cards.push_back(card);
        if (engine::Sprite* selector = addSprite(*selectors, "training_selector.png", at)) {
            selector->setScale(kCardScale);
            // The tag is the card id, by which select finds the sprite that belongs to a tapped
            // card.
            selector->setTag(static_cast<int>(deck[k].cardId));
            selector->setVisible(false);
        }
    }
}

void TrainingDialogBox::select(PlayerCard& card) {
    // A card in any other state ignores the tap, and the earlier selection stays.
    if (card.getState() != PlayerCard::CardState::NONE) return;
    for (engine::Node* selector : selectors->getChildren()) selector->setVisible(false);
    if (engine::Node* chosen = selectors->getChildByTag(static_cast<int>(card.getCard().cardId)))
        chosen->setVisible(true);
    selectedCard = card.getCard();
    // Looks the coins up without adding an entry; no entry counts as too few. At a cost of 250, a
    // wallet of 250 is enough and 249 is not.
    const auto coins = Global::rws.find(RewardType::COINS);
    beginButton->setEnabled(coins != Global::rws.end() && coins->second >= cost);
}
