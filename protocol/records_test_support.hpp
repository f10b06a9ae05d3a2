/*
 * Lets tests compare wire records and build filled ones. Each fields overload ties the compared
 * members into a tuple of references, and a single operator== template compares two such tuples,
 * coming back to itself for nested records and containers of them. The builders in testing_records
 * call one another, from team and lotBase up to game and tournament. Their argument s shifts ids
 * and some names, so that samples with different s differ while two calls with the same s compare
 * equal.
 */
#pragma once

// Test support: field-wise equality for the wire records and sample records in which every field
// that travels holds a value other than its default.

#include <string>
#include <tuple>

#include "protocol/serializer_records.hpp"

inline auto fields(const Team& v) { return std::tie(v.id, v.crest, v.name, v.memberCount); }
inline auto fields(const User& v) { return std::tie(v.id, v.name, v.avatar, v.team, v.flag, v.moderatorLevel); }
inline auto fields(const LineEntry& v) {
    return std::tie(v.score, v.amount, v.avatar, v.userId, v.name, v.online, v.number, v.secondName);
}
inline auto fields(const Event& v) { return std::tie(v.id, v.name, v.kind, v.period, v.time, v.flag); }
inline auto fields(const LotBase& v) {
    return std::tie(v.lotId, v.teamId, v.firstName, v.lastName, v.tier, v.position, v.flags);
}
inline auto fields(const CardProto& v) {
    return std::tie(v.protoId, v.secondValue, v.teamAbbreviation, v.unlockRank, v.athlete);
}
inline auto fields(const Card& v) {
    // The cast picks the CardProto overload; without it the call would resolve to this very
    // function. Both tuples hold references into v, so nothing is copied, and the result must not
    // outlive v.
    return std::tuple_cat(fields(static_cast<const CardProto&>(v)),
                          std::tie(v.cardId, v.level, v.coolDown, v.xp, v.training));
}
inline auto fields(const CatalogCard& v) {
    return std::tuple_cat(fields(static_cast<const CardProto&>(v)), std::tie(v.owned));
}
inline auto fields(const Matchup& v) { return std::tie(v.team, v.venue, v.opponent, v.teamId, v.opponentTeamId); }
inline auto fields(const TimedMatchup& v) { return std::tie(v.time, v.matchup); }
inline auto fields(const Lot& v) {
    // Same scheme as Card: the LotBase members first, then those that Lot adds.
    return std::tuple_cat(fields(static_cast<const LotBase&>(v)),
                          std::tie(v.status, v.matchup, v.currentBid, v.nextBidPrice, v.highBidder));
}
inline auto fields(const LotDetails& v) { return std::tie(v.values); }
inline auto fields(const LotChanges& v) { return std::tie(v.removed, v.activated, v.warned, v.completed); }
inline auto fields(const LotQuick& v) {
    return std::tuple_cat(fields(static_cast<const LotBase&>(v)), std::tie(v.lotNumber, v.points, v.factor, v.value));
}
inline auto fields(const PlayerPick& v) { return std::tie(v.userId, v.card); }
inline auto fields(const Powerup& v) { return std::tie(v.userId, v.type, v.value); }
inline auto fields(const Gamer& v) {
    return std::tie(v.user, v.coins, v.energy, v.openSlots, v.deck, v.hand, v.onDeck, v.cards, v.lots, v.entry,
                    v.freePlay);
}
inline auto fields(const Game& v) {
    return std::tie(v.event, v.style, v.gameId, v.lots, v.gamers, v.roundResults, v.powerups, v.lotDetails);
}
inline auto fields(const UserGameSummary& v) {
    return std::tie(v.user, v.lots, v.place, v.points, v.mark, v.rewards, v.challengeLevel);
}
inline auto fields(const GameSummary& v) { return std::tie(v.gameId, v.style, v.event, v.time, v.localFlag, v.users); }
inline auto fields(const MatchmakeKey& v) { return std::tie(v.eventId, v.style, v.extra); }
inline auto fields(const Crate& v) { return std::tie(v.type, v.kind, v.value); }
inline auto fields(const EventSummary& v) { return std::tie(v.event, v.games, v.crate); }
inline auto fields(const WaitingUser& v) { return std::tie(v.user, v.cardIds, v.freeAgentIds, v.value, v.flag); }
inline auto fields(const Performance& v) { return std::tie(v.date, v.played, v.value); }
inline auto fields(const UserPowerup& v) { return std::tie(v.userId, v.type); }
inline auto fields(const HomeSummaryPage& v) { return std::tie(v.key, v.games); }
inline auto fields(const HomeSummary& v) { return std::tie(v.pages); }
inline auto fields(const HomeSummaryDetails& v) { return std::tie(v.first, v.second, v.lots); }
inline auto fields(const Period& v) { return std::tie(v.id, v.kind, v.name, v.flag); }
inline auto fields(const AnyPrize& v) { return std::tie(v.amount, v.card, v.cardExtra, v.kind, v.resource); }
inline auto fields(const TournamentPrize& v) { return std::tie(v.prize, v.value, v.rankBound); }
inline auto fields(const CardPack& v) { return std::tie(v.rank, v.type, v.contents, v.cards); }
inline auto fields(const CardPackSlot& v) { return std::tie(v.slotId, v.empty, v.timed, v.time, v.pack); }
inline auto fields(const CardPackOffer& v) {
    return std::tie(v.offerId, v.packCount, v.type, v.price, v.timeLeft, v.limit);
}
inline auto fields(const TrainingSlot& v) {
    return std::tie(v.slotId, v.cost, v.duration, v.xpGain, v.cardId, v.locked);
}
inline auto fields(const TournamentTier& v) { return std::tie(v.id, v.name, v.first, v.second, v.participantCount); }
inline auto fields(const Tournament& v) { return std::tie(v.id, v.events, v.currentEventId, v.tiers, v.userTierId); }
inline auto fields(const TournamentLineEntry& v) { return std::tie(v.score, v.place, v.userId, v.userName); }
inline auto fields(const ChatMsg& v) {
    return std::tie(v.senderId, v.senderName, v.senderDetail, v.time, v.text, v.messageId, v.avatar, v.senderLevel);
}
inline auto fields(const GameCenterData& v) { return std::tie(v.text1, v.bytes1, v.bytes2, v.time, v.text2, v.text3); }
inline auto fields(const DurationStats& v) { return std::tie(v.values); }
inline auto fields(const NetworkStats& v) { return std::tie(v.values); }

// Found by argument-dependent lookup from inside the standard containers too.
template <class T>
    requires requires(const T& t) { fields(t); }
// The constraint keeps this operator away from types without a fields overload. A member left out
// of its overload is not compared, so a new record member has to be added there too or a
// difference in it passes unnoticed. A derived record without an overload of its own would bind to
// that of its base and be compared by the base members alone.
bool operator==(const T& a, const T& b) {
    return fields(a) == fields(b);
}

namespace testing_records {

inline Team team(int s) { return Team{10 + s, 3, "Team" + std::to_string(s), 24}; }

// With s = 1 the id is 1001 and the team id 11. 0x81 has its top bit set and 300 needs more than
// one byte, so a narrowed value would not compare equal.
inline User user(int s) { return User{1000 + s, "user" + std::to_string(s), 17, team(s), 0x81, 300}; }

inline LotBase lotBase(int s) {
    LotBase v;
    v.lotId = 500 + s;
    v.teamId = 20 + s;
    v.firstName = "First" + std::to_string(s);
    v.lastName = "Last";
    v.tier = static_cast<PlayerTier>(4);
    v.position = PlayerPosition::CENTER;
    // Two flags are combined, so that a reader keeping just one of them is noticed.
    v.flags = LotBase::kFlagFreeAgent | LotBase::kFlagUnavailable;
    return v;
}

inline CardProto cardProto(int s) {
    CardProto v;
    v.protoId = 70 + s;
    v.secondValue = -3;
    v.teamAbbreviation = "ABC";
    v.unlockRank = UserRank::MVP;
    v.athlete = lotBase(s);
    return v;
}

inline Card card(int s) {
    Card v;
    // Assigning through the base reference fills the CardProto part alone; the members of Card
    // itself are set below.
    static_cast<CardProto&>(v) = cardProto(s);
    // Above 2147483647, the largest signed 32-bit value, so the id has to be handled as unsigned
    // all the way.
    v.cardId = 4000000000u + static_cast<unsigned>(s);
    v.level = 29;
    v.coolDown = 86400LL * 400;
    v.xp = 1234;
    v.training = 2;
    return v;
}

inline Matchup matchup(int s) { return Matchup{"AAA", "@", "BBB", 20 + s, 40 + s}; }

// Sets the base part, the matchup and the next price, which is 36 for s = 1. Status, current bid
// and high bidder stay as a new Lot holds them.
inline Lot lot(int s) {
    Lot v;
    static_cast<LotBase&>(v) = lotBase(s);
    v.matchup = matchup(s);
    v.nextBidPrice = 35 + s;
    return v;
}

inline LotQuick lotQuick(int s) {
    LotQuick v;
    static_cast<LotBase&>(v) = lotBase(s);
    v.lotNumber = 3;
    // 42.5 and -1.25 have exact binary forms, so comparing the floats with == is reliable after a
    // round trip.
    v.points = 42.5f;
    v.factor = -1.25f;
    v.value = 9;
    return v;
}

// Keep s to one digit: it is appended after a 0 to form the day in the name. The time is
// -180000000, so its sign has to survive as well.
inline Event event(int s) { return Event{300 + s, "2024-03-0" + std::to_string(s), 1, 7, -3600LL * 50000, 0xFE}; }

inline Gamer gamer(int s) {
    Gamer v;
    v.user = user(s);
    v.coins = 250;
    v.energy = 10;
    v.openSlots = 4;
    v.deck = {PowerupType::FREEZEOUT, PowerupType::SHIELD, PowerupType::BOOST};
    v.hand = {PowerupType::PICKPOCKET};
    v.onDeck = PowerupType::BUZZERBEATER;
    v.cards = {card(s), card(s + 1)};
    // The key repeats the lot's own id. A map read through Serializer::keyedMap gets its keys from
    // the values, so a key that disagreed with its value would not come back equal.
    v.lots = {{lot(s).lotId, lot(s)}};
    v.entry = 2;
    v.freePlay = 1;
    return v;
}

// One small amount, one negative and one above 65535, which together expose a lost sign or a cut
// to 16 bits.
inline Rewards rewards() { return Rewards{{RewardType::COINS, 20}, {RewardType::STACKS, -5}, {RewardType::TICKETS, 70000}}; }

// Two lots (501 and 502) and two gamers (1001 and 1002), each stored under its own id. The picks
// refer to those gamers, with cards 4000000005 and 4000000006, which neither gamer holds. Powerups
// are not filled in here.
inline Game game() {
    Game v;
    v.event = event(1);
    v.style = GAME_STYLE_TOURNAMENT;
    v.gameId = 77;
    v.lots = {{lot(1).lotId, lot(1)}, {lot(2).lotId, lot(2)}};
    v.gamers = {{gamer(1).user.id, gamer(1)}, {gamer(2).user.id, gamer(2)}};
    v.roundResults = {{PlayerPick{gamer(1).user.id, card(5)}, PlayerPick{gamer(2).user.id, card(6)}}};
    LotDetails details;
    // 3LL << 40 is 3298534883328, far beyond 32 bits, and -2 adds a negative value beside it.
    details.values = {1, -2, 3LL << 40, 4};
    v.lotDetails = {{lot(1).lotId, details}};
    return v;
}

inline UserGameSummary userGameSummary(int s) {
    UserGameSummary v;
    v.user = user(s);
    v.lots = {lotQuick(s), lotQuick(s + 1)};
    v.place = 1;
    v.points = 99.75f;
    v.mark = 2;
    v.rewards = rewards();
    v.challengeLevel = UserRank::GOAT;
    return v;
}

// The users are s and s + 1, so gameSummary(1) holds 1001 and 1002 under game id 61. The style is
// head to head, where game() uses the tournament style.
inline GameSummary gameSummary(int s) {
    GameSummary v;
    v.gameId = 60 + s;
    v.style = GAME_STYLE_HEAD_TO_HEAD;
    v.event = event(s);
    v.time = 1700000000;
    v.users = {{user(s).id, userGameSummary(s)}, {user(s + 1).id, userGameSummary(s + 1)}};
    return v;
}

inline Crate crate() { return Crate{CrateType::CHEST, 2, 9}; }

// The single game is built from the same s, so its event equals the one at the top of the summary.
inline EventSummary eventSummary(int s) { return EventSummary{event(s), {gameSummary(s)}, crate()}; }

inline CardPack cardPack(int s) {
    return CardPack{UserRank::LEGEND, CardPackType::EPIC, rewards(), {card(s), card(s + 1)}};
}

// The three prize builders each fill one form of AnyPrize and leave the members of the other forms
// as constructed. This one sets the card and its extra value, but neither kind nor resource.
inline AnyPrize cardPrize() {
    AnyPrize v;
    v.amount = 1;
    v.card = cardProto(1);
    v.cardExtra = 12;
    return v;
}

inline AnyPrize currencyPrize(RewardType resource, std::int32_t amount) {
    AnyPrize v;
    // AnyPrize stores the resource as a plain byte, hence the cast from the enumeration.
    v.resource = static_cast<std::uint8_t>(resource);
    v.amount = amount;
    return v;
}

inline AnyPrize packPrize(CardPackType kind, std::int32_t amount) {
    AnyPrize v;
    v.kind = static_cast<std::uint8_t>(kind);
    v.amount = amount;
    return v;
}

// The id lists differ in length and include 70000 and a negative id, so mixed-up counts or
// narrowed elements show.
inline WaitingUser waitingUser(int s) { return WaitingUser{user(s), {1, 2, 70000}, {-4}, 0, 0}; }

inline ChatMsg chatMsg() { return ChatMsg{12, "sender", "detail", 1700000000123LL, "hello there", 99, 5, 2}; }

// The first byte vector holds a zero byte followed by 0xFF, so code that stopped at a zero would
// lose the rest.
inline GameCenterData gameCenterData() {
    return GameCenterData{"one", {0x00, 0xFF}, {0x10}, -77, "two", "three"};
}

// 65000 fits 16 bits only when unsigned; read as signed it would turn negative.
inline TrainingSlot trainingSlot(int s) { return TrainingSlot{s, 300, 65000, 60, 4000 + s, 1}; }

// The current event is 302, the second of the two listed, and the user's tier id 1 is that of the
// single tier.
inline Tournament tournament() {
    return Tournament{8, {event(1), event(2)}, event(2).id, {TournamentTier{1, "Gold", 2, 3, 400}}, 1};
}

}  // namespace testing_records
