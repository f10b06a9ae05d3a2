/*
 * Draws another user's profile in stages, driven by network replies. init() builds the empty
 * popup, rating label, grid and spinner and sends the user request; the user reply draws the
 * identity block and sends the deck request; the deck reply goes through setDeck(), which groups
 * the cards by tier, lays them out and rates them. Later replies take the same path again, so the
 * drawing steps replace what they drew before. profileUserId links the two requests, and
 * returnPage decides where the back button leads.
 */
#include "collection/player_profile.hpp"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "collection/collection_widgets.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/player_card.hpp"
#include "ui/profile_header.hpp"

using namespace collection_widgets;

namespace {

constexpr engine::Color3B kTeamGold{255, 195, 5};
constexpr engine::Color3B kGrey{kColourGrey.r, kColourGrey.g, kColourGrey.b};
constexpr float kGridTop = 1415;
constexpr float kCardScale = 0.45f;
constexpr float kFirstCardX = 150;
constexpr float kCardSpacing = 260;
constexpr float kFirstCardDrop = 280;
constexpr float kHeaderDrop = 75;
const std::string kEmptyDeckName = "emptyDeck";

}  // namespace

PlayerProfile* PlayerProfile::create(std::int32_t userId, PlayerProfilePage page) {
    return createScreen<PlayerProfile>(userId, page);
}

// Fails when the base set-up, the popup or the grid cannot be made, since later steps use the
// popup and the grid without a check; a missing label, tab or spinner is just left out.
bool PlayerProfile::init(std::int32_t userId, PlayerProfilePage page) {
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    addSprite(*this, Tex::kHomescreenImg, centre);
    profilePopup = addSprite(*this, "profile_popup.png", {visibleSize.width / 2, 950});
    if (!profilePopup) return false;
    if (engine::Sprite* tab = addSprite(*profilePopup, "deck_rating_tab.png", {900, 1550})) tab->setScale(1.2f);
    if (engine::Label* caption = addLabel(*profilePopup, "DECK RATING", kHelveticaFont, 30, {820, 1645})) {
        caption->setColor(kGrey);
        caption->setAnchorPoint({0, 0.5f});
    }
    if (engine::Label* rating = engine::Label::createWithTTF("", kHelveticaFont, 90)) {
        rating->setPosition(900, 1530);
        profilePopup->addChild(rating, 0, kTagRating);
    }
    cardGrid = engine::ScrollView::create();
    if (!cardGrid) return false;
    cardGrid->setDirection(engine::ScrollView::Direction::Vertical);
    cardGrid->setTouchEnabled(true);
    cardGrid->setBounceEnabled(true);
    cardGrid->setContentSize({visibleSize.width, kGridHeight});
    cardGrid->setInnerContainerSize({visibleSize.width, kGridHeight});
    // Anchored by its top left corner, so kGridTop is the upper edge and the view reaches down to
    // 1415 - 1363 = 52.
    cardGrid->setAnchorPoint({0, 1});
    cardGrid->setPosition(0, kGridTop);
    profilePopup->addChild(cardGrid);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(centre);
        addChild(spinner, INT_MAX, kTagSpinner);
    }

    returnPage = page;
    profileUserId = userId;
    torvinet::packet request;
    Serializer::userInfoReq(true, request, userId);
    Global::send(request);
    return true;
}

void PlayerProfile::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_USER_INFO: {
            Serializer::userInfoResp(false, packet, userEntry);
            setUser();
            torvinet::packet request;
            // Asks with the id the screen was opened for, not with the one in the reply.
            Serializer::deckReq(true, request, profileUserId);
            Global::send(request);
            return;
        }
        case ID_DECK: {
            std::int32_t ignoredUserId = 0;
            // Cleared before reading, so no card of an earlier reply can stay in front of the new
            // ones.
            deck.clear();
            Serializer::deckResp(false, packet, ignoredUserId, deck);
            setDeck();
            return;
        }
        default: return;
    }
}

void PlayerProfile::setUser() {
    if (!getChildByName("back")) addBackButton();
    // A second reply redraws the block rather than stacking a second one on it.
    if (identityBlock) identityBlock->removeFromParent();
    identityBlock = engine::Node::create();
    // On failure the pointer is already null, so the next reply does not try to remove the old
    // block again.
    if (!identityBlock) return;
    profilePopup->addChild(identityBlock);
    addProfileHeader(*identityBlock, {userEntry.avatar, userEntry.name, userEntry.secondName, userEntry.score},
                     kTeamGold);
}

void PlayerProfile::addBackButton() {
    if (engine::Button* back = addButton(*this, "back_button.png", {120, 1800}, 0, [this] { goBack(); }))
        back->setName("back");
}

void PlayerProfile::goBack() const {
    Util::soundNavBack();
    // There is no default, so a new page value needs a case here or the button does no more than
    // play its sound.
    switch (returnPage) {
        case PlayerProfilePage::GLOBAL_LEADERBOARD: return Global::routes.playerLeaderboard.open();
        case PlayerProfilePage::GLOBAL_CHAT: return Global::routes.chat.open(ChatPage::GLOBAL);
        case PlayerProfilePage::TEAM_CHAT: return Global::routes.chat.open(ChatPage::TEAM);
        case PlayerProfilePage::TEAM_OVERVIEW: return Global::routes.teamOverview.open();
    }
}

// Lays the deck out from scratch, so it may run for any number of replies. The groups are measured
// first, because the top can be placed only once the total height is known.
void PlayerProfile::setDeck() {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    const std::map<std::int32_t, std::vector<Card>> byTier = Util::sortDeck(deck, false);
    // Ruby down to bronze: cards of level 0, or past the last level, belong to no tier shown.
    std::vector<std::pair<CardTier, const std::vector<Card>*>> groups;
    float height = 0;
    for (auto tier = static_cast<std::int32_t>(CardTier::RUBY); tier >= static_cast<std::int32_t>(CardTier::BRONZE);
         --tier)
        if (auto group = byTier.find(tier); group != byTier.end()) {
            // Points into byTier, which stays unchanged until the function ends.
            groups.emplace_back(static_cast<CardTier>(tier), &group->second);
            height += groupHeight(group->second.size());
        }
    cardGrid->removeAllChildren();
    cardGrid->setInnerContainerSize({visibleSize.width, height});
    // The y axis runs upwards. One group with one row is 150 + 340 = 490 high, less than the
    // view's 1363, so it starts at 1363 and hangs from the top; a deck 2000 high starts at 2000.
    float top = std::max(height, cardGrid->getContentSize().height);
    std::vector<Card> shown;
    for (const auto& [tier, cards] : groups) {
        addTierGroup(tier, *cards, top);
        top -= groupHeight(cards->size());
        // The rating and the empty note go by the cards laid out, not by the whole deck received.
        shown.insert(shown.end(), cards->begin(), cards->end());
    }
    if (auto* rating = dynamic_cast<engine::Label*>(profilePopup->getChildByTag(kTagRating)))
        rating->setString(std::to_string(deckRating(shown)));
    if (engine::Node* old = getChildByName(kEmptyDeckName)) old->removeFromParent();
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    if (engine::Label* empty = addLabel(*this, "CARD DECK IS EMPTY", kHelveticaFont, 50, centre)) {
        empty->setName(kEmptyDeckName);
        empty->setVisible(shown.empty());
    }
}

void PlayerProfile::addTierGroup(CardTier tier, const std::vector<Card>& cards, float top) {
    engine::Node& inner = *cardGrid->getInnerContainer();
    if (engine::Label* header = addLabel(inner, Util::toupper(kCardTierNames.at(tier)) + " CARDS", kHelveticaFont, 40,
                                         {visibleSize.width / 2, top - kHeaderDrop}))
        header->setName("header");
    for (std::size_t k = 0; k < cards.size(); ++k) {
        PlayerCard* card = PlayerCard::create(cards[k], 0, true, true);
        if (!card) continue;
        // The division is done on whole numbers before the cast: card 4 gets column 0 and row 1,
        // so with top 1363 it sits at 150, 743.
        const auto column = static_cast<float>(k % kCardsPerRow);
        const auto row = static_cast<float>(k / kCardsPerRow);
        card->setPosition(kFirstCardX + kCardSpacing * column, top - kFirstCardDrop - kRowHeight * row);
        card->setScale(kCardScale);
        card->stateOn = false;
        card->setState(card->getState());
        card->showLevelBar(false);
        card->setTouchEnabled(false);
        card->setName(std::to_string(cards[k].cardId));
        inner.addChild(card);
    }
}

float PlayerProfile::groupHeight(std::size_t cards) {
    // Rounds the rows up: 5 cards make (5 + 3) / 4 = 2 rows, so the group is 150 + 680 = 830 high.
    return kHeaderHeight + kRowHeight * static_cast<float>((cards + kCardsPerRow - 1) / kCardsPerRow);
}

std::int64_t PlayerProfile::deckRating(const std::vector<Card>& shown) {
    if (shown.empty()) return 0;
    std::int64_t sum = 0;
    for (const Card& card : shown)
        sum += 50 * static_cast<std::int64_t>(card.athlete.tier) + 5 * static_cast<std::int64_t>(card.level);
    // Whole-number division drops the fraction: tier 5 at level 30 gives 400, tier 1 at level 1
    // gives 55, and 455 / 2 becomes 227.
    return sum / static_cast<std::int64_t>(shown.size());
}
