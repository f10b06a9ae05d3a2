// The card grid of the deck screen and what a tap on one of its cards does.
#include <algorithm>
#include <map>
#include <string>

#include "client/global.hpp"
#include "collection/collection_widgets.hpp"
#include "collection/deck_dialog_box.hpp"
#include "collection/deck_player_screen.hpp"
#include "collection/deck_rules.hpp"
#include "collection/shop_screen.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_sound.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/player_card.hpp"

using namespace collection_widgets;

namespace {

constexpr FTUE kLevelUpTutorialStep = 15;
// Vertical distances are measured down from the top of the content, because y grows upwards and
// the content's height changes with the number of cards.
constexpr float kHeaderBelowTop = 75;
constexpr float kHeaderSize = 40;
constexpr float kFirstColumnX = 150;
constexpr float kColumnPitch = 260;
constexpr float kFirstRowBelowTop = 280;
constexpr float kRowPitch = 353;
constexpr float kCardScale = 0.45f;
const engine::Vec2 kLockRankAt{130, 40};
constexpr float kLockRankSize = 70;

UserRank usersRank() { return getTrophyProgressVal(amountOf(Global::rws, RewardType::TROPHIES)); }

// Level 0 marks a card the user does not have, which tells owned and missing cards apart once they
// share one group.
bool owned(const Card& card) { return card.level != 0; }

}  // namespace

// Rebuilds the grid from the deck and the missing cards already held, without asking the server.
// The sorted groups are copies, so the order of the deck itself does not change.
void DeckPlayerScreen::setDeck(bool keepScroll) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    // Read before the rebuild, since resizing the inner container can move it.
    const engine::Vec2 scrolledTo = cardGrid->getInnerContainerPosition();

    std::map<std::int32_t, std::vector<Card>> groups = Util::sortDeck(deck, true);
    // A position without owned cards gets an empty group here, so its missing cards can still be
    // appended.
    std::vector<Card>& group = groups[static_cast<std::int32_t>(selectedPosition)];
    for (const CatalogCard& entry : missingCards)
        if (entry.athlete.position == selectedPosition) group.push_back(deck_rules::missingCard(entry));
    const float height = deck_rules::gridHeight(group.size());

    // Uses the whole deck, so the rating is the same whichever position is selected.
    if (auto* rating = dynamic_cast<engine::Label*>(getChildByTag(kTagRating)))
        rating->setString(std::to_string(deck_rules::deckRating(deck)));

    cardGrid->removeAllChildren();
    cardGrid->setInnerContainerSize({visibleSize.width, height});
    // Content shorter than the view is laid out from the view's top instead of its own. Seven
    // cards need 150 + 353 x 2 = 856, less than 1343, so the layout starts at 1343; thirteen need
    // 1562 and start there.
    const float top = std::max(height, cardGrid->getContentSize().height);
    if (!group.empty()) layOutGroup(group, top);
    if (keepScroll) cardGrid->setInnerContainerPosition(scrolledTo);
}

void DeckPlayerScreen::layOutGroup(const std::vector<Card>& group, float top) {
    const auto ownedCount = static_cast<std::size_t>(std::count_if(group.begin(), group.end(), owned));
    // Missing cards are in the group but not in this count.
    addLabel(*cardGrid, deck_rules::headerText(ownedCount, selectedPosition), kHelveticaFont, kHeaderSize,
             {visibleSize.width / 2, top - kHeaderBelowTop});

    const UserRank rank = usersRank();
    bool tutorialShown = false;
    // With four cards to a row, k = 5 falls in column 1 of row 1: x = 150 + 260 = 410, and y = top
    // - 280 - 353.
    for (std::size_t k = 0; k < group.size(); ++k) {
        const Card& card = group[k];
        PlayerCard* widget = PlayerCard::create(card, 0, true, true);
        // A card whose widget fails leaves its slot empty; the others keep their places because k
        // still advances.
        if (!widget) continue;
        const auto column = static_cast<float>(k % deck_rules::kCardsPerRow);
        const auto row = static_cast<float>(k / deck_rules::kCardsPerRow);
        widget->setScale(kCardScale);
        widget->setPosition(kFirstColumnX + kColumnPitch * column, top - kFirstRowBelowTop - kRowPitch * row);
        // Lets the widget of a card be found in the grid by the card's id.
        widget->setTag(static_cast<int>(card.cardId));
        // The card is captured by value because the group is gone once setDeck returns. The copy
        // can fall behind after a level-up, so the tap handler looks the card up in the deck
        // again.
        widget->tapCallback = [this, card] { onCardTapped(card); };
        cardGrid->addChild(widget);
        if (!owned(card) && card.unlockRank > rank) addLock(*widget, card.unlockRank);
        // Only the first owned card that can level up is opened, as there is one dialog for all of
        // them. Its chart is not requested.
        if (!tutorialShown && owned(card) && deck_rules::canLevelUp(card) &&
            Setting::get(Setting::kShowLvlUpTutorial)) {
            openInDialog(card, false);
            Analytics::ftue(kLevelUpTutorialStep);
            tutorialShown = true;
        }
    }
}

void DeckPlayerScreen::addLock(engine::Node& card, UserRank unlockRank) {
    const engine::Size& size = card.getContentSize();
    engine::Sprite* lock = addSprite(card, "cardpack_locked.png", {size.width / 2, size.height / 2});
    if (!lock) return;
    lock->setName(kLockName);
    // Anchored at its left middle, so rank names of different length begin at the same place.
    if (engine::Label* name = addLabel(*lock, lookup(kRankNames, unlockRank), kHelveticaFont, kLockRankSize, kLockRankAt))
        name->setAnchorPoint({0, 0.5f});
}

void DeckPlayerScreen::openInDialog(const Card& card, bool fetchPerformances) {
    // The dialog is filled before it is shown, so the previous card does not appear.
    cardDialog->setDialogBox(this, card, fetchPerformances);
    cardDialog->setName(std::to_string(card.cardId));
    cardDialog->setVisible(true);
}

void DeckPlayerScreen::onCardTapped(const Card& shown) {
    if (!owned(shown)) return explainMissing(shown);
    Util::soundNavFwd();
    // Searches by id for the current record, since the tapped widget's callback holds the card as
    // it was when the grid was laid out.
    const auto held = std::find_if(deck.begin(), deck.end(), [&](const Card& c) { return c.cardId == shown.cardId; });
    if (held == deck.end()) {
        gameLog().error("Card {} tapped on the deck screen is not in the deck", shown.cardId);
        return;
    }
    openInDialog(*held, true);
}

void DeckPlayerScreen::explainMissing(const Card& missing) {
    Util::soundNavBack();
    // The exact opposite of the test that adds the lock, so a card at the user's own rank is
    // reported as not found yet, not as locked. The rank is worked out from the trophies at the
    // moment of the tap.
    if (usersRank() >= missing.unlockRank) {
        cardStatusDialog->setDialogBox("CARD HAS NOT BEEN FOUND YET", "GET MORE CARDS IN THE SHOP!", "CANCEL", "SHOP",
                                       CustDialogBox::kModeTwoButtons);
        cardStatusDialog->secondCallback = [] { Global::replaceScene(ShopScreen::create()); };
    } else {
        cardStatusDialog->setDialogBox("CARD IS LOCKED", "EARN " + lookup(kRankNames, missing.unlockRank) + " STATUS TO UNLOCK",
                                       "OK", "", CustDialogBox::kModeOneButton);
    }
    cardStatusDialog->setVisibleDialogBox(true);
}
