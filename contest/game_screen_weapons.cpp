/*
 * Builds the local player's row of powerup cards, sends the request when one is tapped, and
 * applies the plays and expiries that come back. A tap goes through cardButtonPressed, which picks
 * a target and sends it but leaves the hand alone. playCardResponse later checks the answer,
 * records lasting effects in game.powerups, turns our hand over and shows the effect;
 * powerupChanges takes lasting effects away again. A card button's tag holds its powerup type and
 * cards are found by that tag, so tag, picture and the gamer's hand have to change together.
 */
#include "contest/game_screen.hpp"

#include <algorithm>
#include <limits>

#include "client/global.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/node_id_name.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "protocol/serializer_messages_contests.hpp"

using namespace contest_widgets;
using namespace game_screen_nodes;

namespace {

constexpr float kSlotX = 317.5f;
constexpr float kSlotSpacing = 185;
constexpr float kSlotY = 255;
const engine::Vec2 kOnDeckAt{120, 220};
const engine::Vec2 kNextAt{120, 320};
constexpr float kOnDeckScale = 0.65f;
constexpr float kCardPopSeconds = 0.3f;
constexpr float kRotateSeconds = 0.2f;
constexpr float kRotateScaleSeconds = 0.1f;
constexpr float kFreezeInSeconds = 0.1f;
constexpr float kFreezeOutSeconds = 0.3f;
constexpr std::int32_t kFiftyCoins = 50;

// Slots run left to right: slot 0 is at x 317.5, slot 1 at 502.5 and slot 2 at 687.5.
engine::Vec2 slotAt(std::size_t slot) { return {kSlotX + kSlotSpacing * static_cast<float>(slot), kSlotY}; }

std::string picture(PowerupType type) { return lookup(Tex::kPowerups, static_cast<std::uint8_t>(type)); }
// The looked-up name is a stem without an ending, so FREEZEOUT gives card_freezeout_disabled.png.
std::string disabledPicture(PowerupType type) { return picture(type) + "_disabled.png"; }

int typeNumber(PowerupType type) { return static_cast<int>(type); }

// A type without a cost entry is never playable.
bool affordable(PowerupType type, std::uint8_t energy) {
    const auto cost = kPowerupEnergyCost.find(type);
    // The end test has to come first, since cost->second may not be read through the end iterator.
    return cost != kPowerupEnergyCost.end() && energy >= cost->second;
}

}  // namespace

void GameScreen::setupPowerupsV(const std::set<PowerupType>& weapons, const std::set<PowerupType>& hand,
                                PowerupType onDeck) {
    engine::Node& weaponDock = dock.weaponDock ? *dock.weaponDock : *dock.node;
    std::size_t slot = 0;
    // A std::set is walked in ascending type order, and that order decides the slots. A type that
    // is not among the weapons is skipped without using up a slot.
    for (PowerupType type : hand) {
        if (!weapons.count(type)) {
            gameLog().error("Unable to find game powerup {}!", typeNumber(type));
            continue;
        }
        if (slot >= kCardSlots) {
            gameLog().error("A hand holds at most {} cards; powerup {} is not shown", kCardSlots, typeNumber(type));
            continue;
        }
        engine::Button* card = addButton(weaponDock, pictureSet(picture(type)), slotAt(slot), 0, nullptr);
        if (card) {
            card->setTag(typeNumber(type));
            // The handler reads the tag at the moment of the touch and does not capture the type,
            // because rotateHand later gives the same button another type.
            card->setTouchHandler([this, card](engine::Widget*, engine::TouchPhase phase) {
                if (phase == engine::TouchPhase::Ended) cardButtonPressed(static_cast<PowerupType>(card->getTag()));
            });
        }
        // A button that could not be made still takes its slot as null, so the later cards keep
        // their places and readers of cardSlots must allow for null.
        dock.cardSlots[slot] = card;
        ++slot;
    }
    // Empty slots hold plain sprites. The casts to engine::Button in updateEnergyV and
    // findPowerupVIdx are what make those methods pass over them.
    for (; slot < kCardSlots; ++slot) dock.cardSlots[slot] = addSprite(weaponDock, "card_disabled.png", slotAt(slot));
    addText(weaponDock, "NEXT:", 40, kNextAt);
    if (weapons.count(onDeck)) {
        dock.onDeck = addSprite(weaponDock, disabledPicture(onDeck), kOnDeckAt);
        if (dock.onDeck) dock.onDeck->setScale(kOnDeckScale);
    } else {
        gameLog().error("Unable to find on deck powerup {}!", typeNumber(onDeck));
    }
}

void GameScreen::updateEnergyV() {
    const Gamer* me = myGamer();
    if (!me) return;
    // Ten energy fills a bar, so 3 energy shows as 30 percent.
    const float percent = static_cast<float>(me->energy) * 10;
    if (dock.energyBar) dock.energyBar->setPercent(percent);
    if (dock.chargingBar) dock.chargingBar->setPercent(percent);
    setText(dock.energyLabel, std::to_string(me->energy));
    pop(dock.energyLabel, 1.1f, kCardPopSeconds);
    for (engine::Node* slot : dock.cardSlots) {
        auto* card = dynamic_cast<engine::Button*>(slot);
        if (!card || card->getTag() == 0) continue;
        const auto type = static_cast<PowerupType>(card->getTag());
        // A tag that is missing from the hand means the row and the hand disagree; the button then
        // keeps the enabled state it had.
        if (!me->hand.count(type)) {
            gameLog().error("Unable to find powerup {} in available powerups!", typeNumber(type));
            continue;
        }
        // The old state is read before setEnabled so that a card pops only on the update that
        // makes it affordable, not on later ones.
        const bool wasEnabled = card->isEnabled();
        card->setEnabled(affordable(type, me->energy));
        if (!wasEnabled && card->isEnabled()) pop(card, 1.1f, kCardPopSeconds);
    }
}

void GameScreen::cardButtonPressed(PowerupType type) {
    const Gamer* me = myGamer();
    if (!me) {
        gameLog().error("Unable to find our powerups in the game!");
        return;
    }
    if (inFreezeout()) return;
    if (!me->hand.count(type)) {
        gameLog().error("Unable to find this powerup in our inventory!");
        return;
    }
    Powerup powerup(me->user.id, type, 0);
    const PowerupTarget target = powerup.getTargetType();
    switch (target) {
        case PowerupTarget::SELF:
            powerup.value = me->user.id;
            break;
        case PowerupTarget::OPPONENT:
            // The opponent's id is read back from the name of panel 1's node. A name that yields
            // no id gives target 0.
            powerup.value = idFromNodeName(panels[1].node->getName()).value_or(0);
            break;
        case PowerupTarget::LOT: {
            // With no lot on display a LOT card goes out with target 0, while a CHOSEN_LOT card
            // below is not sent.
            const std::optional<std::int32_t> lot = lotOnDisplay();
            powerup.value = lot.value_or(0);
            // A BUZZERBEATER has no use on a completed lot, so the card shakes and no request is
            // made. The displayed id must be a key of game.lots, because at() throws for an
            // unknown one.
            if (type == PowerupType::BUZZERBEATER && lot && game.lots.at(*lot).status == Lot::kStatusCompleted) {
                animateObjectWounded(nullptr, dock.cardSlots[findPowerupVIdx(type)]);
                return;
            }
            break;
        }
        case PowerupTarget::CHOSEN_LOT: {
            const std::optional<std::int32_t> lot = lotOnDisplay();
            if (!lot) return;
            powerup.value = *lot;
            break;
        }
        case PowerupTarget::NONE:
            break;
        default:
            gameLog().error("Unrecognized card type {}", static_cast<int>(target));
            return;
    }
    reqPlayCard(powerup);
}

// The first argument makes playPowerupReq write; with false the same function reads into its
// fields. It therefore takes them by reference, which is why powerup is not const here.
void GameScreen::reqPlayCard(Powerup& powerup) {
    torvinet::packet request;
    Serializer::playPowerupReq(true, request, powerup.type, powerup.value);
    Global::send(request);
}

// All checks come before the first change, so a failed or inconsistent answer leaves the hand, the
// card on deck and the active list as they were.
void GameScreen::playCardResponse(std::int32_t user, PowerupResp resp, PowerupType played, std::int32_t value,
                                  PowerupType newOnDeck) {
    if (Powerup::failed(resp)) return;
    Gamer* player = findGamer(user);
    if (!player) {
        gameLog().error("Powerup played by non-existent game user {}!", user);
        return;
    }
    const char* missing = nullptr;
    int missingType = 0;
    // The played card, the old card on deck and the new one must all be in the player's deck; the
    // first one missing is the one logged.
    if (!player->deck.count(played)) {
        missing = "Unable to find powerup {} for user {} to play!";
        missingType = typeNumber(played);
    } else if (!player->deck.count(player->onDeck)) {
        missing = "Unable to find old ondeck powerup {} for user {} to play!";
        missingType = typeNumber(player->onDeck);
    } else if (!player->deck.count(newOnDeck)) {
        missing = "Unable to find new ondeck powerup {} for user {} to play!";
        missingType = typeNumber(newOnDeck);
    }
    if (missing) {
        // The format string is chosen at run time, so fmt::runtime is needed to pass fmt's
        // compile-time format check.
        gameLog().error(fmt::runtime(missing), missingType, user);
        return;
    }
    // Recorded before showPowerupEffect runs, so that a freeze is already in the list when
    // enterFreezeout refreshes the bid button. A play without effect, or one without a duration,
    // is not recorded.
    if (resp == PowerupResp::PLAYED && Powerup::hasDuration(played)) game.powerups.emplace_back(user, played, value);
    if (user == myId()) rotateHand(*player, played, newOnDeck);
    showPowerupEffect(user, resp, played, value);
}

// The old card on deck takes the played card's slot and the new one takes its place on deck. With
// SHIELD played from slot 0, FREEZEOUT on deck and PICKPOCKET new, slot 0 and the hand get
// FREEZEOUT and PICKPOCKET is next.
void GameScreen::rotateHand(Gamer& player, PowerupType played, PowerupType newOnDeck) {
    const PowerupType oldOnDeck = player.onDeck;
    // The slot has to be found before setTag below, because the search goes by the played card's
    // tag.
    const std::size_t slot = findPowerupVIdx(played);
    if (auto* card = dynamic_cast<engine::Button*>(dock.cardSlots[slot])) {
        card->setVisible(false);
        card->setTag(typeNumber(oldOnDeck));
        const ButtonPictures pictures = pictureSet(picture(oldOnDeck));
        card->loadPictures(pictures[0], pictures[1], pictures[2]);
        // The button stays hidden for 0.2 seconds, as long as the flying copy below needs to reach
        // the slot, so the card seems to arrive there.
        card->runAction(engine::sequence({engine::delayTime(kRotateSeconds), engine::show()}));
        if (engine::Sprite* flying = addSprite(*card->getParent(), disabledPicture(oldOnDeck), kOnDeckAt)) {
            flying->setScale(kOnDeckScale);
            // The copy grows to full size in 0.1 seconds, half of its flight, and removes itself
            // on landing.
            flying->runAction(engine::spawn({engine::sequence({engine::moveTo(kRotateSeconds, slotAt(slot)),
                                                               engine::removeSelf()}),
                                             engine::scaleTo(kRotateScaleSeconds, 1.0f)}));
        }
    }
    // Erasing comes first so that a card replaced by one of its own type stays in the hand; the
    // other order would lose it.
    player.hand.erase(played);
    player.hand.insert(oldOnDeck);
    player.onDeck = newOnDeck;
    if (dock.onDeck) dock.onDeck->setTexture(disabledPicture(newOnDeck));
}

void GameScreen::showPowerupEffect(std::int32_t user, PowerupResp resp, PowerupType played, std::int32_t value) {
    const bool blocked = resp == PowerupResp::PLAYED_NO_EFFECT;
    const bool mine = user == myId();
    const int playerPanel = panelOfPlayer(user);
    // The side that did not play is hit: our play wounds panel 1, another player's play wounds our
    // dock. The target value is not consulted.
    auto woundTarget = [&] {
        if (mine)
            animateObjectWounded(panels[1].hit, panels[1].node);
        else
            animateObjectWounded(dock.hitOverlay, dock.node);
    };
    switch (played) {
        case PowerupType::FREEZEOUT:
            if (resp == PowerupResp::PLAYED && value == myId()) {
                enterFreezeout();
                if (dock.freezePanel) {
                    dock.freezePanel->setVisible(true);
                    // Opacity starts at 0 because fadeIn raises it from there; a full panel would
                    // flash first.
                    dock.freezePanel->setOpacity(0);
                    dock.freezePanel->runAction(engine::fadeIn(kFreezeInSeconds));
                }
            }
            animateAvatar(playerPanel, animationExpressions::FREEZE, blocked);
            break;
        case PowerupType::PICKPOCKET:
            if (!blocked) woundTarget();
            animateAvatar(playerPanel, animationExpressions::STEAL, blocked);
            break;
        case PowerupType::SLOWMO:
            woundTarget();
            break;
        case PowerupType::FIFTY_BUCKS:
            if (Gamer* me = myGamer(); me && value == me->user.id) {
                // The sum is capped. Comparing with the maximum less 50 avoids adding first, which
                // could overflow a signed integer: the maximum less 10 becomes the maximum.
                me->coins = me->coins > std::numeric_limits<std::int32_t>::max() - kFiftyCoins
                                ? std::numeric_limits<std::int32_t>::max()
                                : me->coins + kFiftyCoins;
                updateWalletV();
                refreshBidButton();
                animateAvatar(0, animationExpressions::MONEY, false);
            }
            break;
        case PowerupType::BUZZERBEATER:
            if (mine) animateAvatar(0, animationExpressions::BUZZER, false);
            break;
        case PowerupType::SHIELD:
            // Only a shield in the active list can expire, so a blocked one is not drawn.
            if (resp == PowerupResp::PLAYED) enterShield(value);
            break;
        default:
            break;
    }
}

void GameScreen::powerupChanges(const std::vector<UserPowerup>& ended) {
    for (const UserPowerup& expiry : ended) {
        gameLog().info("Powerup {} from user {} expiring", typeNumber(expiry.type), expiry.userId);
        std::vector<Powerup> expired;
        // Matches are copied out while being erased, because an expiry names only player and type
        // and the exit methods need the stored target. Erasing first also means that inFreezeout
        // no longer finds an ended freeze when the bid button is refreshed. A repeated expiry
        // finds nothing and does nothing.
        std::erase_if(game.powerups, [&](const Powerup& active) {
            const bool match = active.userId == expiry.userId && active.type == expiry.type;
            if (match) expired.push_back(active);
            return match;
        });
        for (const Powerup& entry : expired) {
            if (entry.type == PowerupType::SHIELD)
                exitShield(entry.value);
            else if (entry.type == PowerupType::FREEZEOUT)
                exitFreezeout(entry.value);
            else
                gameLog().error("Unknown card type expired!");
        }
    }
}

// The target counts here, not the player, so a freeze we put on a rival does not stop us.
bool GameScreen::inFreezeout() const {
    const std::int32_t me = myId();
    return std::any_of(game.powerups.begin(), game.powerups.end(), [me](const Powerup& active) {
        return active.type == PowerupType::FREEZEOUT && active.value == me;
    });
}

void GameScreen::enterFreezeout() {
    gameLog().info("enterFreezeout");
    refreshBidButton();
}

void GameScreen::exitFreezeout(std::int32_t user) {
    gameLog().info("exitFreezeout on User {}", user);
    // The fade leaves the panel visible at opacity 0; it is not hidden.
    if (user == myId() && dock.freezePanel) dock.freezePanel->runAction(engine::fadeOut(kFreezeOutSeconds));
    refreshBidButton();
}

void GameScreen::enterShield(std::int32_t user) {
    gameLog().info("enterShield on User {}", user);
    // A negative index means that no panel shows the user. It must be caught before the cast,
    // which would turn it into a huge index.
    const int panel = findUserVIdx(user);
    if (panel < 0)
        gameLog().error("No panel shows user {} to shield", user);
    else
        setShown(panels[static_cast<std::size_t>(panel)].shield, true);
}

void GameScreen::exitShield(std::int32_t user) {
    gameLog().info("exitShield on User {}", user);
    const int panel = findUserVIdx(user);
    if (panel >= 0) setShown(panels[static_cast<std::size_t>(panel)].shield, false);
}

// A miss is logged and returns 0, the same result as a match in slot 0. That slot may hold a
// sprite or null, which is why rotateHand casts before using it.
std::size_t GameScreen::findPowerupVIdx(PowerupType type) const {
    for (std::size_t slot = 0; slot < kCardSlots; ++slot)
        if (dock.cardSlots[slot] && dynamic_cast<engine::Button*>(dock.cardSlots[slot]) &&
            dock.cardSlots[slot]->getTag() == typeNumber(type))
            return slot;
    gameLog().error("Couldn't find card index for Powerup {}. Returning 0.", typeNumber(type));
    return 0;
}
