#pragma once

#include <map>
#include <vector>

#include "foundation/records_cards.hpp"
#include "foundation/records_events.hpp"
#include "foundation/records_games.hpp"
#include "foundation/records_lots.hpp"
#include "foundation/records_users.hpp"
#include "foundation/rewards.hpp"
#include "foundation/semver.hpp"
#include "protocol/serializer.hpp"
#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"
#include "protocol/wire_records_social.hpp"

using LotMap = ById<Lot>;
using GamerMap = ById<Gamer>;
using LotDetailsMap = ById<LotDetails>;
using RoundResults = std::vector<std::pair<PlayerPick, PlayerPick>>;
using ChallengeRewardsMap = std::map<UserRank, Rewards>;

// The shared records, each written and read by one function (bool write, buffer, record). They set
// no message id. Where the wire order differs from the declared order, the function is the
// authority. Maps that the reader empties first: lot, gamer, lot-details, per-user summary and
// event-summary maps.
namespace Serializer {

// Users, rows and chat
void user(bool write, torvinet::streambuffer& b, User& v);
void team(bool write, torvinet::streambuffer& b, Team& v);
void lineEntry(bool write, torvinet::streambuffer& b, LineEntry& v);  // user id travels last
void chatMsg(bool write, torvinet::streambuffer& b, ChatMsg& v);
void gameCenterData(bool write, torvinet::streambuffer& b, GameCenterData& v);  // ends after an empty text2
void semVer(bool write, torvinet::streambuffer& b, SemVer& v);
void durationStatsMap(bool write, torvinet::streambuffer& b, DurationStatsMap& v);
void networkStatsMap(bool write, torvinet::streambuffer& b, NetworkStatsMap& v);

// Athletes, cards and lots
void lotBase(bool write, torvinet::streambuffer& b, LotBase& v);
void lotBases(bool write, torvinet::streambuffer& b, std::vector<LotBase>& v);
void cardProto(bool write, torvinet::streambuffer& b, CardProto& v);
void card(bool write, torvinet::streambuffer& b, Card& v);  // XP before cool-down
void cards(bool write, torvinet::streambuffer& b, std::vector<Card>& v);
void catalogCard(bool write, torvinet::streambuffer& b, CatalogCard& v);
void matchup(bool write, torvinet::streambuffer& b, Matchup& v);
void timedMatchup(bool write, torvinet::streambuffer& b, TimedMatchup& v);
void timedMatchups(bool write, torvinet::streambuffer& b, std::vector<TimedMatchup>& v);
void lot(bool write, torvinet::streambuffer& b, Lot& v);  // only the next-bid price of the auction state
void lotMap(bool write, torvinet::streambuffer& b, LotMap& v);
void lotDetails(bool write, torvinet::streambuffer& b, LotDetails& v);
void lotDetailsMap(bool write, torvinet::streambuffer& b, LotDetailsMap& v);
void lotQuick(bool write, torvinet::streambuffer& b, LotQuick& v);
void lotChanges(bool write, torvinet::streambuffer& b, LotChanges& v);  // removed travels last
void performance(bool write, torvinet::streambuffer& b, Performance& v);  // value only when played
void performances(bool write, torvinet::streambuffer& b, std::vector<Performance>& v);

// Games and results
void event(bool write, torvinet::streambuffer& b, Event& v);  // ends after an id of 0
void matchmakeKey(bool write, torvinet::streambuffer& b, MatchmakeKey& v);
void powerup(bool write, torvinet::streambuffer& b, Powerup& v);
void userPowerup(bool write, torvinet::streambuffer& b, UserPowerup& v);
void gamer(bool write, torvinet::streambuffer& b, Gamer& v);
void gamerMap(bool write, torvinet::streambuffer& b, GamerMap& v);
void playerPick(bool write, torvinet::streambuffer& b, PlayerPick& v);
void roundResults(bool write, torvinet::streambuffer& b, RoundResults& v);
void game(bool write, torvinet::streambuffer& b, Game& v);  // gamers before lots; weapons in effect stay local
void userGameSummary(bool write, torvinet::streambuffer& b, UserGameSummary& v);
void gameSummary(bool write, torvinet::streambuffer& b, GameSummary& v);  // the local flag stays local
void crate(bool write, torvinet::streambuffer& b, Crate& v);  // ends after a type of 0
void eventSummary(bool write, torvinet::streambuffer& b, EventSummary& v);
void eventSummaries(bool write, torvinet::streambuffer& b, EventSummaries& v);
void gameGroup(bool write, torvinet::streambuffer& b, GameGroup& v);  // the kept values stay local
void homeSummary(bool write, torvinet::streambuffer& b, HomeSummary& v);
void homeSummaryDetails(bool write, torvinet::streambuffer& b, HomeSummaryDetails& v);
void period(bool write, torvinet::streambuffer& b, Period& v);

// Currencies, prizes, packs, training and tournaments
void rewards(bool write, torvinet::streambuffer& b, Rewards& v);  // reading keeps amounts already held
void challengeRewardsMap(bool write, torvinet::streambuffer& b, ChallengeRewardsMap& v);
void anyPrize(bool write, torvinet::streambuffer& b, AnyPrize& v);  // led by its AnyPrizeType
void tournamentPrize(bool write, torvinet::streambuffer& b, TournamentPrize& v);
void cardPack(bool write, torvinet::streambuffer& b, CardPack& v);
void cardPacks(bool write, torvinet::streambuffer& b, std::vector<CardPack>& v);
void cardPackSlot(bool write, torvinet::streambuffer& b, CardPackSlot& v);  // ends when empty; time only when timed
void cardPackSlots(bool write, torvinet::streambuffer& b, std::vector<CardPackSlot>& v);
void cardPackOffer(bool write, torvinet::streambuffer& b, CardPackOffer& v);
void trainingSlot(bool write, torvinet::streambuffer& b, TrainingSlot& v);
void trainingSlotMap(bool write, torvinet::streambuffer& b, TrainingSlotMap& v);
void tournamentTier(bool write, torvinet::streambuffer& b, TournamentTier& v);
void tournament(bool write, torvinet::streambuffer& b, Tournament& v);
void tournamentLineEntry(bool write, torvinet::streambuffer& b, TournamentLineEntry& v);

// The smallest wire size of each record that travels in a vector, in its function's order: numbers
// at their width, strings, counts and enumerations at one byte, an optional tail at its shortest.
template <> inline constexpr std::size_t kMinWireSize<Team> = 4 + 4 + 1 + 4;
template <> inline constexpr std::size_t kMinWireSize<User> = 4 + 1 + 4 + kMinWireSize<Team> + 1 + 1;
template <> inline constexpr std::size_t kMinWireSize<LineEntry> = 4 + 4 + 4 + 1 + 1 + 1 + 4 + 4;
template <> inline constexpr std::size_t kMinWireSize<ChatMsg> = 4 + 1 + 1 + 8 + 1 + 4 + 4 + 1;
template <> inline constexpr std::size_t kMinWireSize<LotBase> = 4 + 4 + 1 + 1 + 1 + 1 + 1;
template <> inline constexpr std::size_t kMinWireSize<CardProto> = 4 + 4 + 1 + 1 + kMinWireSize<LotBase>;
template <> inline constexpr std::size_t kMinWireSize<Card> = kMinWireSize<CardProto> + 4 + 1 + 4 + 8 + 4;
template <> inline constexpr std::size_t kMinWireSize<CatalogCard> = kMinWireSize<CardProto> + 1;
template <> inline constexpr std::size_t kMinWireSize<Matchup> = 1 + 1 + 1 + 4 + 4;
template <> inline constexpr std::size_t kMinWireSize<TimedMatchup> = 1 + kMinWireSize<Matchup>;
template <> inline constexpr std::size_t kMinWireSize<LotQuick> = kMinWireSize<LotBase> + 4 + 4 + 4 + 4;
template <> inline constexpr std::size_t kMinWireSize<Performance> = 1 + 1;  // not played
template <> inline constexpr std::size_t kMinWireSize<Event> = 4;             // id 0
template <> inline constexpr std::size_t kMinWireSize<UserPowerup> = 4 + 1;
template <> inline constexpr std::size_t kMinWireSize<PlayerPick> = 4 + kMinWireSize<Card>;
template <> inline constexpr std::size_t kMinWireSize<std::pair<PlayerPick, PlayerPick>> = 2 * kMinWireSize<PlayerPick>;
template <> inline constexpr std::size_t kMinWireSize<GameSummary> = 4 + 1 + kMinWireSize<Event> + 8 + 1;
template <> inline constexpr std::size_t kMinWireSize<WaitingUser> = kMinWireSize<User> + 1 + 1;
template <> inline constexpr std::size_t kMinWireSize<AnyPrize> = 1 + 4;  // a type that carries nothing more
template <> inline constexpr std::size_t kMinWireSize<TournamentPrize> = kMinWireSize<AnyPrize> + 4 + 4;
template <> inline constexpr std::size_t kMinWireSize<CardPack> = 1 + 1 + 1 + 1;
template <> inline constexpr std::size_t kMinWireSize<CardPackSlot> = 4 + 1;  // empty
template <> inline constexpr std::size_t kMinWireSize<CardPackOffer> = 4 + 1 + 1 + 4 + 8 + 1;
template <> inline constexpr std::size_t kMinWireSize<TournamentTier> = 4 + 1 + 4 + 4 + 4;
template <> inline constexpr std::size_t kMinWireSize<TournamentLineEntry> = 4 + 4 + 4 + 1;

}  // namespace Serializer
