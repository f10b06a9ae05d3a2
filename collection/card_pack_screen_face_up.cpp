/*
 * Turns the card back over and fills it with what this turn reveals: the coin total, the stack
 * total or the next card. displayCardFacedUp picks which by the count of turns so far and hands
 * over to showReward or showNextCard. Both put their content on the cardBack that
 * displayCardFacedDown made and end in the waiting stage, from which a tap or the timer goes on.
 * Coins and stacks enter the global wallet on the turn that shows them. For a duplicate, the XP
 * from before its bonus is worked out first, and a label counts from there up to its present XP.
 */
#include <climits>

#include "client/global.hpp"
#include "collection/card_pack_contents.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/collection_widgets.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/saturating.hpp"
#include "foundation/util_text.hpp"
#include "ui/player_card.hpp"

using namespace collection_widgets;

namespace {

constexpr float kRewardLabelY = 600;
constexpr float kRewardWait = 0.2f;
constexpr float kTurnHalf = 0.1f;
constexpr float kStarWait = 0.2f;
constexpr float kParticleScale = 1.25f;
constexpr float kBonusBelowTop = 10;
constexpr float kPlayerXPY = 420;
constexpr float kProgressY = 335;
constexpr float kProgressCountSeconds = 1.0f;
const engine::Color4B kRed{kColourRed.r, kColourRed.g, kColourRed.b, 255};

// The star effect of the athlete's rating, none below three stars.
const char* starParticles(PlayerTier tier) {
    switch (static_cast<int>(tier)) {
        case 3: return "particles/2star_animation";
        case 4:
        case 5: return "particles/3star_animation";
        default: return nullptr;
    }
}

// These tiers stay in the turning stage 0.2 s longer, which gives their star effect time: 0.1 +
// 0.1 + 0.2 = 0.4 s against 0.2 s for the others.
bool waitsForItsStars(PlayerTier tier) { return static_cast<int>(tier) >= 4 && static_cast<int>(tier) <= 5; }

engine::Vec2 centreOf(const engine::Node& node) {
    return {node.getContentSize().width / 2, node.getContentSize().height / 2};
}

void addScaledParticles(engine::Node& parent, const std::string& name) {
    if (auto* particles = addParticles(parent, name, centreOf(parent), -1)) particles->setScale(kParticleScale);
}

}  // namespace

void CardPackScreen::displayCardFacedUp() {
    stage = kStageTurning;
    ++faceUpSteps;
    const Rewards totals = packRewardTotals(packs);
    const std::int32_t coins = amountOf(totals, RewardType::COINS);
    const std::int32_t stacks = amountOf(totals, RewardType::STACKS);
    // Coins belong to the first turn and stacks to the second, each as one total over the packs. A
    // missing currency gives its turn to a card: with no coins and 15 stacks, the first turn shows
    // a card, the second the stacks and the third the next card. As the count grows by one a turn,
    // neither total is added to the wallet twice.
    if (faceUpSteps == 1 && coins > 0)
        showReward(RewardType::COINS, coins);
    else if (faceUpSteps == 2 && stacks > 0)
        showReward(RewardType::STACKS, stacks);
    else
        showNextCard();
}

void CardPackScreen::showReward(RewardType type, std::int32_t amount) {
    // The wallet is credited before anything is drawn, so the amount counts even when there is no
    // card back to show it on.
    Rewards wallet = Global::rws;
    wallet += Rewards{{type, amount}};
    Global::updateRewards(wallet);
    if (!cardBack) {
        stage = kStageWaiting;
        return;
    }
    const char* picture = type == RewardType::COINS ? "postauction_coins_2.png" : "postauction_stacks.png";
    if (engine::Sprite* reward = addSprite(*cardBack, picture, centreOf(*cardBack)))
        addLabel(*reward, "x" + Util::getFormattedAmtStr(amount), kHelveticaFont, 80,
                 {reward->getContentSize().width / 2, kRewardLabelY});
    cardBack->runAction(
        engine::sequence({engine::delayTime(kRewardWait), engine::callFunc([this] { stage = kStageWaiting; })}));
}

void CardPackScreen::showNextCard() {
    if (cardIndex >= cards.size()) {
        stage = kStageWaiting;
        return;
    }
    // Moving the index on before the card is built means that a card which cannot be created is
    // passed over rather than tried again.
    const Card& received = cards[cardIndex++];
    // A duplicate arrives with its bonus already added; it is shown from before the bonus.
    const bool isNew = received.xp == 0;
    const int bonus = isNew ? 0 : duplicateBonus(received, userRank);
    Card shown = received;
    // Just the copy goes back to the earlier XP, and its level stays the one reached with the
    // bonus.
    shown.xp = xpBeforeBonus(received, bonus);

    if (engine::Sprite* newCard = addSprite(*cardLayer, "cardpack_newcard.png",
                                            {visibleSize.width / 2, visibleSize.height / 2}))
        newCard->setVisible(isNew);
    PlayerCard* card = cardBack ? PlayerCard::create(shown, 0, true, true) : nullptr;
    if (!card) {
        stage = kStageWaiting;
        return;
    }
    card->setPosition(centreOf(*cardBack));
    // Hidden until the back is edge-on, and a child of the back so that it widens with it in the
    // second half of the turn.
    card->setVisible(false);
    cardBack->addChild(card);
    if (!isNew) addDuplicateTexts(received, bonus);

    const PlayerTier tier = received.athlete.tier;
    // The turn is done by width alone: the back shrinks to zero in 0.1 s, the face is made visible
    // while nothing can be seen, and the back widens again in another 0.1 s.
    cardBack->runAction(engine::sequence({
        engine::scaleTo(kTurnHalf, 0, 1),
        engine::callFunc([this, card, isNew, tier] {
            card->setVisible(true);
            if (isNew) addScaledParticles(*cardBack, "particles/cardpack_newcard_animation");
            if (const char* stars = starParticles(tier)) addScaledParticles(*cardBack, stars);
        }),
        engine::scaleTo(kTurnHalf, 1, 1),
        engine::callFunc([this, card, isNew] {
            if (!isNew) card->animateDuplicateCard(userRank);
        }),
        engine::delayTime(waitsForItsStars(tier) ? kStarWait : 0),
        engine::callFunc([this] { stage = kStageWaiting; }),
    }));
}

void CardPackScreen::addDuplicateTexts(const Card& card, int bonus) {
    if (engine::Label* gain = addLabel(*cardBack, "+" + vtos(bonus) + " XP", kHelveticaFont, 65,
                                       {cardBack->getContentSize().width / 2,
                                        cardBack->getContentSize().height - kBonusBelowTop})) {
        // Anchored by its bottom edge, the text starts 10 below the top of the back and reaches up
        // from there.
        gain->setAnchorPoint({0.5f, 0});
        gain->setTextColor(kRed);
        // Waits for the half turn, jumps to 1.2 times its size and shrinks back over 0.2 s.
        gain->runAction(engine::sequence(
            {engine::delayTime(kTurnHalf), engine::scaleTo(0, 1.2f), engine::scaleTo(kRewardWait, 1.0f)}));
    }
    if (engine::Label* title = addLabel(*cardLayer, "PLAYER XP", kHelveticaFont, 45, {visibleSize.width / 2, kPlayerXPY}))
        title->setTextColor(kRed);
    const std::uint8_t level = card.level;
    // Both ends of the count are measured against the present level. When the bonus carried the
    // card into that level, the starting XP lies below the level's first point and the label
    // begins with a negative number.
    const int before = xpBeforeBonus(card, bonus);
    engine::Label* progress =
        addLabel(*cardLayer, levelProgress(level, before), kHelveticaFont, 65, {visibleSize.width / 2, kProgressY});
    if (!progress) return;
    // The count takes a second and so runs on after the stage has changed to waiting; going on to
    // the next card removes the label with the rest of the layer's children.
    progress->runAction(engine::floatTween(
        static_cast<float>(before), static_cast<float>(card.xp), kProgressCountSeconds,
        [progress, level](float xp) { progress->setString(levelProgress(level, truncateSaturated<int>(xp))); }));
}
