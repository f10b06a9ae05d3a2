#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages_contests.hpp"
#include "protocol/serializer_messages_common.hpp"
#include "protocol/serializer_records.hpp"

// Messages of contests: events and lineups, matchmaking, the live auction, the offline pick game
// and results. Each takes (write, packet, fields) and stamps its id.
namespace Serializer {

// 23: on the wire the progress number stands between the event count and the events.
void availableEventsReq(bool write, torvinet::packet& p);
void availableEventsResp(bool write, torvinet::packet& p, std::vector<Event>& events, std::uint16_t& progress);
// 24
void preselectReq(bool write, torvinet::packet& p, std::int32_t& eventId);
void preselectResp(bool write, torvinet::packet& p, Event& event, LotMap& upcomingLots, LotMap& startedLots,
                   std::vector<Card>& cards, bool& bonusSlotFree, LevelWins& levelWins);
// 59
void lotPerformancesReq(bool write, torvinet::packet& p, std::int32_t& lotId);
void lotPerformancesResp(bool write, torvinet::packet& p, LotChart& chart);
// 80: the card comes first and travels whatever the code.
void removeCooldownReq(bool write, torvinet::packet& p, std::int32_t& cardId);
void removeCooldownResp(bool write, torvinet::packet& p, Card& card, ErrorCode& code);
// 97
void userEventGamesReq(bool write, torvinet::packet& p, std::int32_t& eventId);
void userEventGamesResp(bool write, torvinet::packet& p, std::int32_t& eventId, LevelGames& games);
// 93
void eventMatchupsReq(bool write, torvinet::packet& p, std::int32_t& eventId);
void eventMatchupsResp(bool write, torvinet::packet& p, std::int32_t& eventId, std::vector<TimedMatchup>& matchups);

// 25: the group follows whatever the code.
void matchmakeReq(bool write, torvinet::packet& p, MatchmakeKey& key, IdSet& cardIds, IdSet& freeAgentIds,
                  UserRank& challengeLevel);
void matchmakeResp(bool write, torvinet::packet& p, ErrorCode& code, GameGroup& group);
// 26, client to server.
void matchmakeLeave(bool write, torvinet::packet& p);

// Server messages of the live auction: 28, 29 (the id alone), 30, 31, 32, 33.
void startGame(bool write, torvinet::packet& p, Game& game);
void gameOver(bool write, torvinet::packet& p);
void energyChange(bool write, torvinet::packet& p, EnergyChange& change);
void lotChanges(bool write, torvinet::packet& p, LotChanges& changes);
void powerupChanges(bool write, torvinet::packet& p, std::vector<UserPowerup>& ended);
void lotTimeRemaining(bool write, torvinet::packet& p, std::int32_t& lotId, std::int64_t& millisecondsLeft);

// 34: the new next-bid price only for an accepted bid.
void bidReq(bool write, torvinet::packet& p, std::int32_t& lotId, std::int32_t& amount);
void bidResp(bool write, torvinet::packet& p, BidRespCode& code, std::int32_t& bidderId, std::int32_t& lotId,
             std::int32_t& amount, std::int32_t& nextBidPrice);
// 35: the value and the new card on deck only for a weapon that was played.
void playPowerupReq(bool write, torvinet::packet& p, PowerupType& type, std::int32_t& target);
void playPowerupResp(bool write, torvinet::packet& p, std::int32_t& userId, PowerupResp& response, PowerupType& played,
                     std::int32_t& value, PowerupType& newOnDeck);

// 94
void offlineGameReq(bool write, torvinet::packet& p, MatchmakeKey& key, UserRank& challengeLevel);
void offlineGameResp(bool write, torvinet::packet& p, Game& game, std::vector<TimedMatchup>& matchups,
                     LotPerformances& performances);
// 95: the match number on success.
void saveOfflineGameReq(bool write, torvinet::packet& p, Game& game, bool& rankedFirst);
void saveOfflineGameResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& matchNumber);

// 40
void gameSummaryReq(bool write, torvinet::packet& p, std::int32_t& gameId);
void gameSummaryResp(bool write, torvinet::packet& p, GameSummary& summary);

// The server's side only: 91 and 98.
void possibleEventTrophiesReq(bool write, torvinet::packet& p, std::int32_t& eventId);
void possibleEventTrophiesResp(bool write, torvinet::packet& p, std::int32_t& first, std::int32_t& second);
void postGameBonusReq(bool write, torvinet::packet& p, std::int32_t& first, std::int32_t& second);

}  // namespace Serializer
