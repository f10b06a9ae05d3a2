/*
 * Plays a scripted one-lot auction in which the player's requests are answered on the spot instead
 * of by a server. bidReq() and reqPlayCard() hand made-up answers to the handlers of the auction
 * screen, and delayed actions play the bot and move the lessons on. The path runs from the bid
 * panel through two bids by the player to the weapon cards, then the warning, the sale and the
 * final panel, whose button leads to leave(). The price, the high bidder, the current lesson and
 * the weapons still to teach carry the state between these steps.
 */
#include "contest/game_screen_tutorial.hpp"

#include <algorithm>
#include <map>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "contest/contest_widgets.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/matchmaking.hpp"
#include "engine/actions.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/colours.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_sound.hpp"

using namespace contest_widgets;
using namespace game_screen_nodes;

namespace {

// Hints lie below the lesson panels at 1100, so an open panel covers them.
constexpr int kHintZ = 1000;
constexpr int kPanelZ = 1100;
constexpr float kEnergySeconds = 4;
constexpr std::uint8_t kFullEnergy = 10;
constexpr float kPlayerBidPanelSeconds = 4;
constexpr float kBotAnswerSeconds = 3;
constexpr float kWeaponLessonSeconds = 2;
constexpr float kWeaponInfoSeconds = 2;
// Half a second longer than the info picture, so the picture is gone before the effect ends.
constexpr float kWeaponEndSeconds = 2.5f;
constexpr float kWeaponArrowSeconds = 1;
// The weapon lesson tops energy up so that each taught card stays playable.
constexpr std::uint8_t kLessonEnergy = 5;
constexpr std::uint8_t kLessonEnergyFloor = 6;
constexpr float kArrowY = 490;
const engine::Vec2 kBidArrowAt{940, kArrowY};
const engine::Vec2 kDeckArrowAt{502, kArrowY};
constexpr float kWeaponArrowFirstX = 317.5f;
constexpr float kWeaponArrowSpacing = 185;
// The lesson looks at the first two card slots: just these are pointed at and switched on or off
// here.
constexpr std::size_t kTaughtSlots = 2;
constexpr float kPlayerBidNextY = 460;
constexpr float kFinalNextY = 520;
constexpr float kReadyY = 770;
constexpr float kDraftY = 670;
constexpr float kFinalTextSize = 60;
constexpr float kNextCaptionScale = 0.7407f;
constexpr engine::Color3B kNextTint{kColourRed.r, kColourRed.g, kColourRed.b};

// The warning lesson's steps, one after another.
constexpr float kWarnAfter = 2;
constexpr float kAlertShowsAfter = 1;
constexpr float kAlertHidesAfter = 3;
constexpr float kLotEndsAfter = 5;
constexpr float kFinalPanelAfter = 2;

// Holds the same three types that create() puts into weaponsToTeach. Other types are looked up
// without a hit and get no picture.
const std::map<PowerupType, std::string> kWeaponInfo{
    {PowerupType::FREEZEOUT, "au_weapon_info_freeze.png"},
    {PowerupType::FIFTY_BUCKS, "au_weapon_info_payday.png"},
    {PowerupType::SHIELD, "au_weapon_info_shield.png"},
};

engine::Sprite* addHidden(engine::Node& parent, const std::string& picture, const engine::Vec2& at, int z) {
    engine::Sprite* sprite = addSprite(parent, picture, at, z);
    if (sprite) sprite->setVisible(false);
    return sprite;
}

}  // namespace

// Sets up the whole scene without packets. The game must be set before the lot is activated, and
// the lot id and bot id must be known before the first bid is answered.
GameScreenTutorial* GameScreenTutorial::create(const std::vector<Card>& cards, const MatchmakeKey& key) {
    GameScreenTutorial* screen = create();
    if (!screen) return nullptr;
    Game game = getGame(cards);
    screen->setGame(game);
    screen->lineupCards = cards;
    screen->contestKey = key;
    // The script sells just this one lot; 0 stands for a game without lots.
    screen->lotId = game.lots.empty() ? 0 : game.lots.begin()->first;
    // The bot is the gamer who isn't the signed-in user, so the script expects two gamers.
    for (const auto& [id, gamer] : game.gamers)
        if (id != screen->myId()) screen->botId = id;
    screen->activateLots({screen->lotId});
    // The weapon dock and the energy group come back in startWeaponLesson(); the billboard stays
    // hidden throughout the script.
    for (engine::Node* node : {screen->lotsBillboard(), screen->dock.weaponDock, screen->energyGroup()})
        setShown(node, false);
    // A type leaves this set when it is first played, and the warning lesson begins once the set
    // is empty.
    screen->weaponsToTeach = {PowerupType::SHIELD, PowerupType::FREEZEOUT, PowerupType::FIFTY_BUCKS};
    return screen;
}

GameScreenTutorial* GameScreenTutorial::create() { return createScreen<GameScreenTutorial>(); }

bool GameScreenTutorial::init() {
    if (!GameScreen::init()) return false;
    // Switched off on entry and not in leave(), so it is already off if the player quits halfway.
    Setting::set(Setting::kShowAuctionTutorial, false);
    buildHints();
    // Energy grows from the start, even while its bar is hidden: one point every 4 s, so 0 to 10
    // takes 40 s if nothing is spent.
    schedule([this](float) { tickEnergy(); }, kEnergySeconds, "tutorialEnergy");
    runAction(engine::sequence(
        {engine::delayTime(kPlayerBidPanelSeconds), engine::callFunc([this] { showPlayerBidPanel(); })}));
    return true;
}

void GameScreenTutorial::buildHints() {
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    bidHint = addHidden(*this, "tutorial_bidButton.png", centre, kHintZ);
    bidArrow = addHidden(*this, "arrow.png", kBidArrowAt, kHintZ);
    deckHint = addHidden(*this, "tutorial_deck.png", centre, kHintZ);
    // The hint's own arrow, placed on the screen whatever the hint's size, goes when the hint goes.
    if (deckHint) addSprite(*deckHint, "arrow.png", deckHint->convertToNodeSpace(kDeckArrowAt));
    // This x is a placeholder; pointAtNextWeapon() moves the arrow over a card before showing it.
    weaponArrow = addHidden(*this, "arrow.png", {visibleSize.width / 2 - 50, kArrowY}, kHintZ);
    for (engine::Sprite* arrow : {bidArrow, weaponArrow})
        if (arrow) bounceForever(*arrow);
    if (bidHint) bidHint->setName("bidHint");
    if (bidArrow) bidArrow->setName("bidArrow");
    if (deckHint) deckHint->setName("deckHint");
    if (weaponArrow) weaponArrow->setName("weaponArrow");
}

// Goes through the overridden updateEnergyV(), so each tick also renews which cards can be tapped.
void GameScreenTutorial::tickEnergy() {
    Gamer* me = myGamer();
    if (!me || me->energy >= kFullEnergy) return;
    ++me->energy;
    updateEnergyV();
}

// The panel swallows touches, so its NEXT button is the way on. The button belongs to the panel
// and goes with it, and onNext is responsible for what follows, including closing the panel if the
// screen stays.
engine::Node* GameScreenTutorial::addLessonPanel(const std::string& picture, float nextY,
                                                 void (GameScreenTutorial::*onNext)()) {
    engine::Button* panel = addTouchBlocker(*this, picture, kPanelZ);
    if (!panel) return nullptr;
    engine::Button* next = addCaptionButton(*panel, {visibleSize.width / 2, nextY}, kNextTint, "NEXT",
                                            kNextCaptionScale, [this, onNext] { (this->*onNext)(); });
    if (next) next->setName("next");
    return panel;
}

void GameScreenTutorial::showPlayerBidPanel() {
    playerBidPanel = addLessonPanel("tutorial_playerbid.png", kPlayerBidNextY, &GameScreenTutorial::closePlayerBidPanel);
    if (playerBidPanel) playerBidPanel->setName("playerBidPanel");
}

void GameScreenTutorial::closePlayerBidPanel() {
    if (playerBidPanel) {
        playerBidPanel->removeFromParent();
        // Cleared along with the removal, so a second call can't touch the removed node.
        playerBidPanel = nullptr;
    }
    setShown(bidHint, true);
    setShown(bidArrow, true);
    // From now on a bid removes the hint. A bid made in the first seconds, before the panel,
    // leaves the hint alone so that it can still be shown here.
    bidHintShown = true;
}

// Answers the bid itself, as accepted. The response gets the current price and the one after it,
// and only then does price move up a step, so the bot's next bid is exactly what the player was
// shown.
void GameScreenTutorial::bidReq() {
    if (!canBid()) return;
    highBidder = myId();
    bidResponse(BidRespCode::ACCEPTED, highBidder, lotId, price, price + kPriceStep);
    price += kPriceStep;
    ++bidCount;
    if (bidHintShown && bidHint) {
        bidHint->removeFromParent();
        bidHint = nullptr;
    }
    setShown(bidArrow, false);
    // The first bid brings the bot's answer after 3 s and the second the weapon lesson after 2 s;
    // later bids trigger nothing here. The player can't bid twice in a row while leading, so the
    // second bid has to wait for the bot.
    if (bidCount == 1)
        runAction(engine::sequence({engine::delayTime(kBotAnswerSeconds), engine::callFunc([this] {
                                        botBids();
                                        setShown(bidArrow, true);
                                    })}));
    else if (bidCount == 2)
        runAction(engine::sequence(
            {engine::delayTime(kWeaponLessonSeconds), engine::callFunc([this] { startWeaponLesson(); })}));
}

// Takes the lead at the current price and moves the price on, as bidReq() does for the player. The
// recorded highBidder later decides who gets the lot.
void GameScreenTutorial::botBids() {
    bidResponse(BidRespCode::ACCEPTED, botId, lotId, price, price + kPriceStep);
    highBidder = botId;
    price += kPriceStep;
}

// No arrow is placed over a card yet; the deck hint brings its own. Setting the lesson turns on
// the info pictures and the pointing in reqPlayCard().
void GameScreenTutorial::startWeaponLesson() {
    for (engine::Node* node : {static_cast<engine::Node*>(deckHint), dock.weaponDock, energyGroup()})
        setShown(node, true);
    lesson = WEAPONS;
}

void GameScreenTutorial::reqPlayCard(Powerup& powerup) {
    Gamer* me = myGamer();
    const auto cost = kPowerupEnergyCost.find(powerup.type);
    // A card of unknown cost or one the player can't afford is ignored before anything changes,
    // which also keeps the subtraction below from going under 0.
    if (!me || cost == kPowerupEnergyCost.end() || me->energy < cost->second) return;
    me->energy = static_cast<std::uint8_t>(me->energy - cost->second);
    updateEnergyV();
    // The played type is passed again as the new on-deck card, so the card goes back into
    // rotation.
    playCardResponse(me->user.id, PowerupResp::PLAYED, powerup.type, powerup.value, powerup.type);
    // Run a second time so that the enabled state fits the cards in the slots after the response.
    updateEnergyV();
    if (deckHint) {
        deckHint->removeFromParent();
        deckHint = nullptr;
    }
    // Has to come before pointAtNextWeapon(): it strikes the type off the list, so the arrow
    // doesn't return to the card just played.
    showWeaponsTutorials(powerup.type);
    // These two effects last until they are ended, and the script does that itself after 2.5 s.
    // The ending is copied into the callback because the powerup reference may no longer be valid
    // by then.
    if (powerup.type == PowerupType::FREEZEOUT || powerup.type == PowerupType::SHIELD) {
        const UserPowerup ending{powerup.userId, powerup.type};
        runAction(engine::sequence(
            {engine::delayTime(kWeaponEndSeconds), engine::callFunc([this, ending] { powerupChanges({ending}); })}));
    }
    // Hidden first, since pointAtNextWeapon() may bring it back after a second over another card.
    setShown(weaponArrow, false);
    if (lesson == WEAPONS) pointAtNextWeapon();
}

// Picks the first of the two slots whose card is still to be taught; the card's tag holds its
// type. With nothing left to teach, it changes nothing.
void GameScreenTutorial::pointAtNextWeapon() {
    for (std::size_t slot = 0; slot < kTaughtSlots; ++slot) {
        auto* card = dynamic_cast<engine::Button*>(dock.cardSlots[slot]);
        if (!card || !weaponsToTeach.count(static_cast<PowerupType>(card->getTag()))) continue;
        if (weaponArrow) {
            // Slot 0 puts the arrow at 317.5 and slot 1 at 317.5 + 185 = 502.5.
            weaponArrow->setPositionX(kWeaponArrowFirstX + kWeaponArrowSpacing * static_cast<float>(slot));
            weaponArrow->runAction(engine::sequence({engine::delayTime(kWeaponArrowSeconds), engine::show()}));
        }
        Gamer* me = myGamer();
        // Energy of 5 or less becomes 5, while 6 or more is left as it is.
        if (me && me->energy < kLessonEnergyFloor) me->energy = kLessonEnergy;
        updateEnergyV();
        return;
    }
}

void GameScreenTutorial::showWeaponsTutorials(PowerupType type) {
    if (lesson == WEAPONS)
        if (const auto info = kWeaponInfo.find(type); info != kWeaponInfo.end())
            if (engine::Sprite* picture =
                    addSprite(*this, info->second, {visibleSize.width / 2, visibleSize.height / 2}, kHintZ)) {
                picture->setName("weaponInfo");
                picture->runAction(engine::sequence({engine::delayTime(kWeaponInfoSeconds), engine::removeSelf()}));
            }
    // Outside the lesson check, so a card played early counts as taught too. erase() returns 1
    // just the first time a type is played, so repeats don't start the warning again.
    if (weaponsToTeach.erase(type) && weaponsToTeach.empty()) showWarningTutorial();
}

// The base version runs first because its enabled state for these slots is overruled here: a card
// is on while its type is still to be taught. The cost is checked later, in reqPlayCard().
void GameScreenTutorial::updateEnergyV() {
    GameScreen::updateEnergyV();
    for (std::size_t slot = 0; slot < kTaughtSlots; ++slot)
        if (auto* card = dynamic_cast<engine::Button*>(dock.cardSlots[slot]))
            card->setEnabled(weaponsToTeach.count(static_cast<PowerupType>(card->getTag())) > 0);
}

void GameScreenTutorial::showWarningTutorial() {
    if (warningShown) return;
    warningShown = true;
    engine::Sprite* alert =
        addHidden(*this, "tutorial_bidalert.png", {visibleSize.width / 2, visibleSize.height / 2}, kHintZ);
    if (alert) alert->setName("bidAlert");
    // Each delay starts when the step before it is done: the warning comes at 2 s, the alert shows
    // at 3 and hides at 6 as the bot bids, the lot ends at 11 and the final panel opens at 13. The
    // alert pointer is shared by these steps, so the node is removed in the last one.
    runAction(engine::sequence({
        engine::delayTime(kWarnAfter),
        engine::callFunc([this] {
            warnLots({lotId});
            lesson = WARNING;
            setShown(weaponArrow, false);
        }),
        engine::delayTime(kAlertShowsAfter),
        engine::callFunc([alert] { setShown(alert, true); }),
        engine::delayTime(kAlertHidesAfter),
        engine::callFunc([this, alert] {
            setShown(alert, false);
            botBids();
            setShown(bidArrow, true);
            setShown(weaponArrow, false);
        }),
        engine::delayTime(kLotEndsAfter),
        engine::callFunc([this] {
            // Copied into the lot before completion, which takes the winner from there. That is
            // the bot, unless the player bids again in the 5 s after the bot's last bid.
            if (Lot* lot = findLot(lotId)) lot->highBidder = highBidder;
            completeLots({lotId});
        }),
        engine::delayTime(kFinalPanelAfter),
        engine::callFunc([this, alert] {
            showFinalPanel();
            if (alert) alert->removeFromParent();
        }),
    }));
}

void GameScreenTutorial::showFinalPanel() {
    engine::Node* panel = addLessonPanel("tutorial_teams.png", kFinalNextY, &GameScreenTutorial::leave);
    if (panel) {
        panel->setName("finalPanel");
        const float x = visibleSize.width / 2;
        addLabel(*panel, "YOU ARE READY!", kHelveticaFont, kFinalTextSize, {x, kReadyY});
        addLabel(*panel, "DRAFT A CONTEST LINEUP!", kHelveticaFont, kFinalTextSize, {x, kDraftY});
    }
    // Set even if the panel could not be made.
    lesson = FINISHED;
}

// Switches from auction music to background music, then picks the next screen. Only a copy of the
// contest key is turned into an exhibition key.
void GameScreenTutorial::leave() {
    Util::soundNavFwd();
    Util::soundStopAuctionMusic();
    Util::soundPlayBackgroundMusic(false);
    MatchmakeKey key = contestKey;
    key.style = GAME_STYLE_EXHIBITION;
    // One card still cooling down is enough to send the player to the lineup screen; otherwise the
    // same lineup goes straight to matchmaking. An empty lineup counts as not cooling.
    const bool cooling =
        std::any_of(lineupCards.begin(), lineupCards.end(), [](const Card& card) { return card.coolDown >= 1; });
    if (cooling) {
        Global::routes.lineup.open(key);
        return;
    }
    IdSet cardIds;
    for (const Card& card : lineupCards) cardIds.insert(static_cast<std::int32_t>(card.cardId));
    Global::replaceScene(Matchmaking::create(key, UserRank::ROOKIE, cardIds, {}));
}

// The group is found through its bar, so it is null when the bar was not built.
engine::Node* GameScreenTutorial::energyGroup() const {
    return dock.energyBar ? dock.energyBar->getParent() : nullptr;
}

engine::Node* GameScreenTutorial::lotsBillboard() const {
    return dock.progressBar ? dock.progressBar->getParent() : nullptr;
}
