/*
 * Writes and reads events, gamers, games, their summaries and waiting groups, building the large
 * records out of calls to the smaller ones. The call order is the wire order in both directions.
 * Values that belong to one side, such as powerups in effect, are left out and stay untouched by a
 * read. Events and crates may end early, which shortens the records around them.
 */
#include "protocol/serializer_records.hpp"

namespace Serializer {

void event(bool write, torvinet::streambuffer& b, Event& v) {
    field(write, b, v.id);
    // An event without an id is 4 bytes long. Reading one leaves the name, period and time from
    // before in place, so test the id before using them.
    if (v.id == 0) return;
    field(write, b, v.name);
    enumeration(write, b, v.kind);
    field(write, b, v.period);
    field(write, b, v.time);
    field(write, b, v.flag);
}

void matchmakeKey(bool write, torvinet::streambuffer& b, MatchmakeKey& v) {
    field(write, b, v.eventId);
    field(write, b, v.style);
    field(write, b, v.extra);
}

void powerup(bool write, torvinet::streambuffer& b, Powerup& v) {
    field(write, b, v.userId);
    field(write, b, v.type);
    field(write, b, v.value);
}

void userPowerup(bool write, torvinet::streambuffer& b, UserPowerup& v) {
    field(write, b, v.userId);
    field(write, b, v.type);
}

void gamer(bool write, torvinet::streambuffer& b, Gamer& v) {
    user(write, b, v.user);
    field(write, b, v.coins);
    field(write, b, v.energy);
    field(write, b, v.openSlots);
    container(write, b, v.deck);
    container(write, b, v.hand);
    field(write, b, v.onDeck);
    cards(write, b, v.cards);
    lotMap(write, b, v.lots);
    enumeration(write, b, v.entry);
    field(write, b, v.freePlay);
}

// The key is the id of the user that leads each gamer record, and it is not sent a second time.
void gamerMap(bool write, torvinet::streambuffer& b, GamerMap& v) {
    keyedMap(write, b, v, MapRead::emptyFirst, [](const Gamer& g) { return g.user.id; }, gamer);
}

void playerPick(bool write, torvinet::streambuffer& b, PlayerPick& v) {
    field(write, b, v.userId);
    card(write, b, v.card);
}

// The count is of rounds, not picks: one round is two picks back to back with nothing between
// them.
void roundResults(bool write, torvinet::streambuffer& b, RoundResults& v) {
    vector(write, b, v, [](bool w, torvinet::streambuffer& buf, std::pair<PlayerPick, PlayerPick>& round) {
        playerPick(w, buf, round.first);
        playerPick(w, buf, round.second);
    });
}

// Both the gamers and the game hold lot maps; the one written here after the gamers is the game's
// own. `powerups` is neither written nor read.
void game(bool write, torvinet::streambuffer& b, Game& v) {
    event(write, b, v.event);
    field(write, b, v.style);
    field(write, b, v.gameId);
    gamerMap(write, b, v.gamers);
    lotMap(write, b, v.lots);
    lotDetailsMap(write, b, v.lotDetails);
    roundResults(write, b, v.roundResults);
}

void userGameSummary(bool write, torvinet::streambuffer& b, UserGameSummary& v) {
    user(write, b, v.user);
    vector(write, b, v.lots, lotQuick);
    field(write, b, v.place);
    field(write, b, v.points);
    field(write, b, v.mark);
    // Amounts already held survive a read, so a reused summary would keep old rewards.
    // `gameSummary` prevents this by emptying its user map first.
    rewards(write, b, v.rewards);
    field(write, b, v.challengeLevel);
}

void gameSummary(bool write, torvinet::streambuffer& b, GameSummary& v) {
    field(write, b, v.gameId);
    field(write, b, v.style);
    event(write, b, v.event);
    field(write, b, v.time);
    keyedMap(write, b, v.users, MapRead::emptyFirst, [](const UserGameSummary& s) { return s.user.id; },
             userGameSummary);
}

void crate(bool write, torvinet::streambuffer& b, Crate& v) {
    field(write, b, v.type);
    // No crate is a single zero byte, and reading it leaves kind and value unchanged.
    if (v.type == CrateType::NONE) return;
    enumeration(write, b, v.kind);
    field(write, b, v.value);
}

void eventSummary(bool write, torvinet::streambuffer& b, EventSummary& v) {
    event(write, b, v.event);
    vector(write, b, v.games, gameSummary);
    crate(write, b, v.crate);
}

void eventSummaries(bool write, torvinet::streambuffer& b, EventSummaries& v) {
    map(write, b, v, MapRead::emptyFirst, eventSummary);
}

// A seat sends its user and two id lists, each list with its own count. Its other values stay
// local, so they must be set after reading if they are needed.
void gameGroup(bool write, torvinet::streambuffer& b, GameGroup& v) {
    vector(write, b, v, [](bool w, torvinet::streambuffer& buf, WaitingUser& seat) {
        user(w, buf, seat.user);
        container(w, buf, seat.cardIds);
        container(w, buf, seat.freeAgentIds);
    });
}

void homeSummary(bool write, torvinet::streambuffer& b, HomeSummary& v) {
    // No page count travels. A read fills the pages that the summary already has, so both ends
    // must agree on their number.
    for (HomeSummaryPage& page : v.pages) {
        field(write, b, page.key);
        field(write, b, page.games);
    }
}

void homeSummaryDetails(bool write, torvinet::streambuffer& b, HomeSummaryDetails& v) {
    field(write, b, v.first);
    field(write, b, v.second);
    vector(write, b, v.lots, lotQuick);
}

// Unlike an event, a period with an id of 0 still sends its remaining fields.
void period(bool write, torvinet::streambuffer& b, Period& v) {
    field(write, b, v.id);
    enumeration(write, b, v.kind);
    field(write, b, v.name);
    field(write, b, v.flag);
}

}  // namespace Serializer
