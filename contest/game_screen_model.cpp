/*
 * Applies server packets to the game record and moves the screen along with it. processNetwork
 * decodes a packet by its id and passes the values to a handler, which changes the record and then
 * the widgets. A lot's progress lives in its status, while the name of the card node says which
 * lot is on display, so the two have to change together. update advances the countdown and the
 * charging bar by the elapsed seconds, and the finders near the end are shared by the handlers and
 * the presentation code.
 */
#include "contest/game_screen.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "client/global.hpp"
#include "contest/game_screen_nodes.hpp"
#include "contest/node_id_name.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/log.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_contests.hpp"

using namespace game_screen_nodes;

namespace {

// An empty charging bar is full after 40 seconds.
constexpr float kChargePercentPerSecond = 2.5f;
// Limits how long the countdown stays up, however much time the server says is left.
constexpr float kCountdownShownMs = 2000;
constexpr double kMsPerSecond = 1000;

// The countdown's step in float, truncated, and kept inside 64 bits whatever the server sent.
std::int64_t countDown(std::int64_t ms, float dt) {
    // With 1200 ms left and dt 0.25 the result is 950. Float holds whole milliseconds exactly up
    // to 16,777,216, so larger values step more coarsely.
    const double next = std::trunc(static_cast<double>(static_cast<float>(ms) - dt * static_cast<float>(kMsPerSecond)));
    // Just under 2^63, about 9.223e18. The highest 64-bit count rounds up to 2^63 as a float, and
    // casting that back would be undefined.
    constexpr double kHighest = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(next, -kHighest, kHighest));
}

}  // namespace

void GameScreen::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_GAME_OVER:
            gameOver();
            break;
        case ID_ENERGY_CHANGE: {
            EnergyChange change;
            Serializer::energyChange(false, packet, change);
            Gamer* me = myGamer();
            // Energy is taken for the signed-in user alone; a change for another user is logged
            // and dropped.
            if (change.userId != myId() || !me) {
                gameLog().error("Received energy change for player {}!", change.userId);
                break;
            }
            // The packet carries the new total, so it replaces the old value instead of being
            // added to it.
            me->energy = change.energy;
            updateEnergyV();
            break;
        }
        case ID_LOT_CHANGES: {
            LotChanges changes;
            Serializer::lotChanges(false, packet, changes);
            lotChanges(changes);
            break;
        }
        case ID_POWERUP_CHANGES: {
            std::vector<UserPowerup> ended;
            Serializer::powerupChanges(false, packet, ended);
            powerupChanges(ended);
            break;
        }
        case ID_LOT_TIME_REMAINING: {
            std::int32_t lot = 0;
            std::int64_t ms = 0;
            Serializer::lotTimeRemaining(false, packet, lot, ms);
            buzzerBeaterStart(lot, ms);
            break;
        }
        case ID_BID: {
            BidRespCode code{};
            std::int32_t bidder = 0, lot = 0, amount = 0, next = 0;
            Serializer::bidResp(false, packet, code, bidder, lot, amount, next);
            bidResponse(code, bidder, lot, amount, next);
            break;
        }
        case ID_PLAY_POWERUP: {
            std::int32_t user = 0, value = 0;
            PowerupResp resp = PowerupResp::REFUSED;
            PowerupType played{}, newOnDeck{};
            Serializer::playPowerupResp(false, packet, user, resp, played, value, newOnDeck);
            playCardResponse(user, resp, played, value, newOnDeck);
            break;
        }
        // Other packet ids are passed over without a log entry.
        default:
            break;
    }
}

// The order matters because all groups share one card. Warnings go first so that a completion in
// the same batch can clear them. Completion needs the lot's name still on the card, and removal
// wipes that name. Activation comes last because it expects a free card; a removal after it would
// wipe the lot just shown.
void GameScreen::lotChanges(const LotChanges& changes) {
    if (!changes.warned.empty()) warnLots(changes.warned);
    if (!changes.completed.empty()) completeLots(changes.completed);
    if (!changes.removed.empty()) removeLots(changes.removed);
    if (!changes.activated.empty()) activateLots(changes.activated);
}

// The ids are not used: there is one card and one floor, so a warning for whichever lot changes
// the whole board. It stays until completeLot clears it.
void GameScreen::warnLots(const IdSet&) {
    setWarningsShown(true);
    setShown(greenFloor, false);
}

void GameScreen::setWarningsShown(bool shown) {
    // The element type is spelled out because a bare braced list is deduced only when its entries
    // all have the same type.
    for (engine::Node* warning : std::initializer_list<engine::Node*>{warningOverlay, lowTimeSprite, redFloor})
        setShown(warning, shown);
}

void GameScreen::activateLots(const IdSet& ids) {
    for (std::int32_t id : ids) {
        Lot* lot = findLot(id);
        if (!lot) {
            gameLog().error("Activated lot {} is not in the game", id);
            continue;
        }
        lot->status = Lot::kStatusOnAuction;
        // Called for its log entry when the card is still taken; the index is not used. It must
        // run before showLot, which puts the new name on the card.
        getFreeLotIdx();
        showLot(id, *lot);
        // The status was changed above, so the lot being activated already counts as started. The
        // bar reaches 100 when no lot is waiting.
        const auto waiting = std::count_if(game.lots.begin(), game.lots.end(),
                                           [](const auto& entry) { return entry.second.status == Lot::kStatusWaiting; });
        if (dock.progressBar)
            dock.progressBar->setPercent(static_cast<float>(kLotsPerGame - waiting) * 100.0f / kLotsPerGame);
    }
    refreshBidButton();
    // While the intro runs floorShown is still false, so an early activation leaves the floor
    // hidden and startIntroTimeline reveals it later.
    setShown(greenFloor, floorShown);
    if (greenFloor) greenFloor->setTexture("auction_floor_green.png");
}

void GameScreen::completeLots(const IdSet& ids) {
    for (std::int32_t id : ids) {
        Lot* lot = findLot(id);
        if (!lot) {
            gameLog().error("Completed lot {} is not in the game", id);
            continue;
        }
        // Stops a repeated completion, which would add the lot to the winner's roster twice and
        // take the coins twice.
        if (lot->status >= Lot::kStatusCompleted) {
            gameLog().error("Lot {} was completed already", id);
            continue;
        }
        // Logs when the card holds a different lot; the completion goes ahead either way.
        findLotVIdx(id);
        completeLot(id, *lot);
    }
    refreshBidButton();
}

// Settles a lot: closes it, picks the result tile, then adds it to the winner's roster and takes
// the payment. The high bidder must already be stored in the lot, so the last bid has to be
// handled before the completion.
void GameScreen::completeLot(std::int32_t lotId, Lot& lot) {
    lot.status = Lot::kStatusCompleted;
    setWarningsShown(false);
    setShown(greenFloor, floorShown);
    if (greenFloor) greenFloor->setTexture("auction_floor_red.png");

    const std::int32_t winnerId = lot.highBidder;
    // A high bidder of 0 means that nobody bid. A winner who is not in the game is logged and
    // shown as undrafted too, with no one charged.
    Gamer* winner = winnerId == 0 ? nullptr : findGamer(winnerId);
    if (winnerId != 0 && !winner) gameLog().error("Lot {} went to user {}, who is not in the game", lotId, winnerId);
    setShown(resultTile.undrafted, winner == nullptr);
    setShown(resultTile.nameLine, winner != nullptr);
    setShown(resultTile.drafted, winner != nullptr);
    // Covers the card for now; the branch below lifts the overlay again if the signed-in user won.
    setShown(lotCard.lostOverlay, true);
    if (winner) {
        std::vector<std::int32_t>& entries = roster[winnerId];
        entries.push_back(lotId);
        // The size after the push is the one-based row. If the roster held 5 entries, fillers for
        // empty lineup slots included, this lot goes to row 6.
        updateLotsOwned(winnerId, CardTier::FLAT, lot.tier, lot.lastName, static_cast<long>(entries.size()));
        const bool mine = winnerId == myId();
        setText(resultTile.nameLine, mine ? "YOU" : winner->user.name);
        setShown(lotCard.lostOverlay, !mine);
        if (mine) animateWinnerLightning();
        animateAvatar(mine ? 0 : 1, animationExpressions::WINNING, false);
        pop(resultTile.nameLine, 1.1f, 0.3f);
        pop(resultTile.drafted, 1.1f, 0.3f);
        chargeWinner(*winner, lot);
    }
    setShown(resultTile.node, true);
}

void GameScreen::chargeWinner(Gamer& winner, const Lot& lot) {
    // Subtracting in 64 bits avoids signed overflow. The result is clamped to the 32-bit range and
    // not to zero, so 20 coins less a bid of 25 gives -5.
    const std::int64_t left = std::int64_t{winner.coins} - lot.currentBid;
    winner.coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
    // The byte would wrap to 255 and allow bids again.
    if (winner.openSlots > 0) --winner.openSlots;
    if (winner.user.id == myId()) updateWalletV();
}

void GameScreen::removeLots(const IdSet& ids) {
    for (std::int32_t id : ids) {
        Lot* lot = findLot(id);
        if (!lot) {
            gameLog().error("Removed lot {} is not in the game", id);
            continue;
        }
        // Has to run before the name is cleared, or it would log an error for each removal.
        findLotVIdx(id);
        setShown(resultTile.node, false);
        // An empty name marks the card as free for getFreeLotIdx.
        lotCard.node->setName("");
        removeLotWeaponIndicators();
        for (int panel = 0; panel < kPanelCount; ++panel) showBidDisplay(panel, false);
        // The lot stays in game.lots with a new status, so findLot still returns it and later
        // packets can name it.
        lot->status = Lot::kStatusRemoved;
    }
}

// The lot id is ignored since there is one card. A second packet replaces the time and restarts
// the two-second display.
void GameScreen::buzzerBeaterStart(std::int32_t, std::int64_t ms) {
    setShown(lotCard.countdown, true);
    setShown(lotCard.countdownCaption, true);
    countdownMs = ms;
    countdownShownMs = 0;
}

void GameScreen::removeLotWeaponIndicators() {
    setShown(lotCard.countdown, false);
    setShown(lotCard.countdownCaption, false);
    countdownMs = 0;
    // Setting the shown time to its limit keeps stepCountdown in its hiding branch until
    // buzzerBeaterStart resets it.
    countdownShownMs = kCountdownShownMs;
}

void GameScreen::update(float dt) {
    stepCountdown(dt);
    if (dock.chargingBar)
        dock.chargingBar->setPercent(std::min(100.0f, dock.chargingBar->getPercent() + dt * kChargePercentPerSecond));
}

void GameScreen::stepCountdown(float dt) {
    // Ends at whichever comes first: less than 1 ms left, or two seconds on screen.
    if (countdownMs >= 1 && countdownShownMs < kCountdownShownMs) {
        // Tenths are cut off, not rounded: 3470 ms reads "3.4 s". The text is written before the
        // step, so the first one shown is the server's own value.
        setText(lotCard.countdown,
                std::to_string(countdownMs / 1000) + "." + std::to_string((countdownMs % 1000) / 100) + " s");
        countdownMs = countDown(countdownMs, dt);
        countdownShownMs += dt * static_cast<float>(kMsPerSecond);
    } else {
        removeLotWeaponIndicators();
    }
}

void GameScreen::deinit() {
    for (UserPanel& panel : panels)
        if (panel.figure) panel.figure->clearTracks();
}

// Matches the user id against the panel names that presentGamer sets, so it gives -1 until then.
// Callers must check for -1 before indexing panels.
int GameScreen::findUserVIdx(std::int32_t userId) const {
    const std::string name = std::to_string(userId);
    for (int index = 0; index < kPanelCount; ++index)
        if (panels[static_cast<std::size_t>(index)].node && panels[static_cast<std::size_t>(index)].node->getName() == name)
            return index;
    return -1;
}

// There is one card, so the index is 0 even when the lot is not the one on display; a mismatch is
// logged, not reported to the caller.
int GameScreen::findLotVIdx(std::int32_t lotId) const {
    if (lotCard.node->getName() != std::to_string(lotId)) gameLog().error("Unable to find lot with ID {}", lotId);
    return 0;
}

int GameScreen::getFreeLotIdx() const {
    if (!lotCard.node->getName().empty()) gameLog().error("Unable to get free lot index!");
    return 0;
}

// Gives an id only if it is also in the record, so a caller can look the lot up without a further
// check.
std::optional<std::int32_t> GameScreen::lotOnDisplay() const {
    const std::optional<std::int32_t> id = idFromNodeName(lotCard.node->getName());
    if (id && game.lots.count(*id)) return id;
    return std::nullopt;
}

// The static empty list gives an unknown user a reference that outlives the call, and the lookup
// adds no entry to the map.
const std::vector<std::int32_t>& GameScreen::rosterOf(std::int32_t userId) const {
    static const std::vector<std::int32_t> kNone;
    const auto it = roster.find(userId);
    return it == roster.end() ? kNone : it->second;
}

// Points into the game record. Do not keep the pointer across setGame, which assigns a whole new
// record.
Gamer* GameScreen::findGamer(std::int32_t userId) {
    const auto it = game.gamers.find(userId);
    return it == game.gamers.end() ? nullptr : &it->second;
}

const Gamer* GameScreen::findGamer(std::int32_t userId) const {
    const auto it = game.gamers.find(userId);
    return it == game.gamers.end() ? nullptr : &it->second;
}

Gamer* GameScreen::myGamer() { return findGamer(myId()); }
const Gamer* GameScreen::myGamer() const { return findGamer(myId()); }

Lot* GameScreen::findLot(std::int32_t lotId) {
    const auto it = game.lots.find(lotId);
    return it == game.lots.end() ? nullptr : &it->second;
}

// Returns the first match in the map's order, or null between lots.
const Lot* GameScreen::lotOnAuction() const {
    for (const auto& [id, lot] : game.lots)
        if (lot.status == Lot::kStatusOnAuction) return &lot;
    return nullptr;
}

std::int32_t GameScreen::myId() const { return Global::me()->id; }

// Any id other than the signed-in user's gives panel 1, even one that is not in the game;
// findUserVIdx is the lookup that checks.
int GameScreen::panelOfPlayer(std::int32_t userId) const { return userId == myId() ? 0 : 1; }

Sport GameScreen::sport() const { return static_cast<Sport>(game.event.kind); }
