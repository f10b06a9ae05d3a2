/*
 * Lays out the payloads of contest messages, with the same statements serving both writing and
 * reading, so the order of calls is the wire order and moving a line changes the protocol. A
 * request and its reply stamp the same id with different layouts, so the caller has to pick the
 * function by the side it is on. Where a reply has an optional tail, the deciding code is
 * serialised first and tested afterwards, which makes reader and writer take the same branch.
 * Values skipped that way keep what the caller passed in.
 */
#include "protocol/serializer_messages_contests.hpp"

namespace Serializer {

void availableEventsReq(bool write, torvinet::packet& p) { message(write, p, ID_AVAILABLE_EVENTS); }

void availableEventsResp(bool write, torvinet::packet& p, std::vector<Event>& events, std::uint16_t& progress) {
    message(write, p, ID_AVAILABLE_EVENTS);
    // The count is serialised on its own, and n carries it over the progress number to the
    // elements. Two events with progress 7 start as 02 00 07, followed by the two events.
    const std::size_t n = count(write, p, events.size());
    field(write, p, progress);
    elements(write, p, events, n, event);
}

void preselectReq(bool write, torvinet::packet& p, std::int32_t& eventId) { message(write, p, ID_PRESELECT, eventId); }

void preselectResp(bool write, torvinet::packet& p, Event& ev, LotMap& upcomingLots, LotMap& startedLots,
                   std::vector<Card>& deck, bool& bonusSlotFree, LevelWins& levelWins) {
    message(write, p, ID_PRESELECT);
    event(write, p, ev);
    lotMap(write, p, upcomingLots);
    lotMap(write, p, startedLots);
    cards(write, p, deck);
    field(write, p, bonusSlotFree);
    map(write, p, levelWins, MapRead::emptyFirst);
}

void lotPerformancesReq(bool write, torvinet::packet& p, std::int32_t& lotId) {
    message(write, p, ID_LOT_PERFORMANCES, lotId);
}

// The pair's first half is the lot id and goes as a plain number; the second is the list of
// performances. Lot 501 with one entry starts 00 00 01 F5 01.
void lotPerformancesResp(bool write, torvinet::packet& p, LotChart& chart) {
    message(write, p, ID_LOT_PERFORMANCES, chart.first);
    performances(write, p, chart.second);
}

void removeCooldownReq(bool write, torvinet::packet& p, std::int32_t& cardId) {
    message(write, p, ID_REMOVE_COOLDOWN, cardId);
}

void removeCooldownResp(bool write, torvinet::packet& p, Card& cooled, ErrorCode& code) {
    message(write, p, ID_REMOVE_COOLDOWN);
    card(write, p, cooled);
    // The code trails a record here, so it is read by a direct call. A payload that ends after the
    // card still gives ERR_UNKNOWN.
    resultCode(write, p, code);
}

void userEventGamesReq(bool write, torvinet::packet& p, std::int32_t& eventId) {
    message(write, p, ID_USER_EVENT_GAMES, eventId);
}

void userEventGamesResp(bool write, torvinet::packet& p, std::int32_t& eventId, LevelGames& games) {
    message(write, p, ID_USER_EVENT_GAMES, eventId);
    map(write, p, games, MapRead::overwrite);
}

void eventMatchupsReq(bool write, torvinet::packet& p, std::int32_t& eventId) {
    message(write, p, ID_EVENT_MATCHUPS, eventId);
}

void eventMatchupsResp(bool write, torvinet::packet& p, std::int32_t& eventId, std::vector<TimedMatchup>& matchups) {
    message(write, p, ID_EVENT_MATCHUPS, eventId);
    timedMatchups(write, p, matchups);
}

// Key 301 with style 1 and 0, card ids {1}, no free agents and level 4 goes as the three key
// parts, then 01 00 00 00 01 for the first set, 00 for the empty one and 04 for the level.
void matchmakeReq(bool write, torvinet::packet& p, MatchmakeKey& key, IdSet& cardIds, IdSet& freeAgentIds,
                  UserRank& challengeLevel) {
    message(write, p, ID_MATCHMAKE);
    matchmakeKey(write, p, key);
    container(write, p, cardIds);
    container(write, p, freeAgentIds);
    field(write, p, challengeLevel);
}

void matchmakeResp(bool write, torvinet::packet& p, ErrorCode& code, GameGroup& group) {
    message(write, p, ID_MATCHMAKE, code);
    // There is no early return on a failure code, so reader and writer must both expect the group;
    // guarding it on one side only would put them out of step.
    gameGroup(write, p, group);
}

void matchmakeLeave(bool write, torvinet::packet& p) { message(write, p, ID_MATCHMAKE_LEAVE); }

void startGame(bool write, torvinet::packet& p, Game& g) {
    message(write, p, ID_GAME_START);
    game(write, p, g);
}

void gameOver(bool write, torvinet::packet& p) { message(write, p, ID_GAME_OVER); }

void energyChange(bool write, torvinet::packet& p, EnergyChange& change) {
    message(write, p, ID_ENERGY_CHANGE, change.userId, change.energy);
}

void lotChanges(bool write, torvinet::packet& p, LotChanges& changes) {
    message(write, p, ID_LOT_CHANGES);
    // The cast picks the overload that takes a streambuffer. Passing p as it is would match this
    // very function and recurse without end.
    lotChanges(write, static_cast<torvinet::streambuffer&>(p), changes);
}

void powerupChanges(bool write, torvinet::packet& p, std::vector<UserPowerup>& ended) {
    message(write, p, ID_POWERUP_CHANGES);
    vector(write, p, ended, userPowerup);
}

void lotTimeRemaining(bool write, torvinet::packet& p, std::int32_t& lotId, std::int64_t& millisecondsLeft) {
    message(write, p, ID_LOT_TIME_REMAINING, lotId, millisecondsLeft);
}

void bidReq(bool write, torvinet::packet& p, std::int32_t& lotId, std::int32_t& amount) {
    message(write, p, ID_BID, lotId, amount);
}

void bidResp(bool write, torvinet::packet& p, BidRespCode& code, std::int32_t& bidderId, std::int32_t& lotId,
             std::int32_t& amount, std::int32_t& nextBidPrice) {
    message(write, p, ID_BID, code, bidderId, lotId, amount);
    // Code 3 ends the message after the amount, code 0 adds four bytes for the price. An empty
    // reply has already become a refusal by now, so no price is looked for.
    if (code != BidRespCode::ACCEPTED) return;
    field(write, p, nextBidPrice);
}

void playPowerupReq(bool write, torvinet::packet& p, PowerupType& type, std::int32_t& target) {
    message(write, p, ID_PLAY_POWERUP, type, target);
}

// The user, response and type played are sent even for a refusal, so a reader can tell whose
// weapon failed and which.
void playPowerupResp(bool write, torvinet::packet& p, std::int32_t& userId, PowerupResp& response, PowerupType& played,
                     std::int32_t& value, PowerupType& newOnDeck) {
    message(write, p, ID_PLAY_POWERUP, userId, response, played);
    // PLAYED_NO_EFFECT does not count as failed: the value and the next card still follow it. Only
    // a response for which failed() holds stops here.
    if (Powerup::failed(response)) return;
    sequence(write, p, value, newOnDeck);
}

void offlineGameReq(bool write, torvinet::packet& p, MatchmakeKey& key, UserRank& challengeLevel) {
    message(write, p, ID_OFFLINE_GAME);
    matchmakeKey(write, p, key);
    field(write, p, challengeLevel);
}

// Three parts without any condition: the game, its matchups, then the performances, each list
// written by the serialiser given as the last argument or named in the call.
void offlineGameResp(bool write, torvinet::packet& p, Game& g, std::vector<TimedMatchup>& matchups,
                     LotPerformances& lotPerformances) {
    message(write, p, ID_OFFLINE_GAME);
    game(write, p, g);
    timedMatchups(write, p, matchups);
    map(write, p, lotPerformances, MapRead::emptyFirst, performances);
}

void saveOfflineGameReq(bool write, torvinet::packet& p, Game& g, bool& rankedFirst) {
    message(write, p, ID_SAVE_OFFLINE_GAME);
    game(write, p, g);
    field(write, p, rankedFirst);
}

void saveOfflineGameResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& matchNumber) {
    // Success with match number 12 gives 00 00 00 00 0C; ERR_ERROR gives the single byte 02 and
    // leaves matchNumber as it was.
    replyOnSuccess(write, p, ID_SAVE_OFFLINE_GAME, code, matchNumber);
}

void gameSummaryReq(bool write, torvinet::packet& p, std::int32_t& gameId) {
    message(write, p, ID_GAME_SUMMARY, gameId);
}

void gameSummaryResp(bool write, torvinet::packet& p, GameSummary& summary) {
    message(write, p, ID_GAME_SUMMARY);
    gameSummary(write, p, summary);
}

void possibleEventTrophiesReq(bool write, torvinet::packet& p, std::int32_t& eventId) {
    message(write, p, ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED, eventId);
}

// Shares its id with the request above but holds two numbers where that one holds one.
void possibleEventTrophiesResp(bool write, torvinet::packet& p, std::int32_t& first, std::int32_t& second) {
    message(write, p, ID_POSSIBLE_EVENT_TROPHIES_DEPRECATED, first, second);
}

void postGameBonusReq(bool write, torvinet::packet& p, std::int32_t& first, std::int32_t& second) {
    message(write, p, ID_POST_GAME_BONUS, first, second);
}

}  // namespace Serializer
