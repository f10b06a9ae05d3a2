/*
 * Turns each decoded record into name and value pairs for WireText, which writes one line per pair
 * in the order given here. A member that is itself a record is passed on whole: WireText finds the
 * describe overload for its type and lists it one level deeper, so the walk down a reply
 * alternates between these functions and WireText::value. A record with a base calls the base's
 * overload first, which puts the inherited fields ahead of its own at the same indentation.
 * Nothing is stored here; the stream and the depth belong to the WireText passed along.
 */
#include "protocol/tools/wiredump_records.hpp"

// The arguments alternate strictly between a name and its value, as fields takes them off two at a
// time. A value left without a name, or a name without a value, does not compile, but a name that
// differs from its member goes unnoticed.
void describe(WireText& t, const SemVer& v) { t.fields("major", v.major, "minor", v.minor, "patch", v.patch); }

void describe(WireText& t, const Team& v) {
    t.fields("id", v.id, "crest", v.crest, "name", v.name, "memberCount", v.memberCount);
}

void describe(WireText& t, const User& v) {
    t.fields("id", v.id, "name", v.name, "avatar", v.avatar, "team", v.team, "flag", v.flag, "moderatorLevel",
             v.moderatorLevel);
}

void describe(WireText& t, const LineEntry& v) {
    t.fields("score", v.score, "amount", v.amount, "avatar", v.avatar, "userId", v.userId, "name", v.name, "online",
             v.online, "number", v.number, "secondName", v.secondName);
}

// A message that a moderator has removed still gets its text line, shown as an empty pair of
// quotes.
void describe(WireText& t, const ChatMsg& v) {
    t.fields("senderId", v.senderId, "senderName", v.senderName, "senderDetail", v.senderDetail, "time", v.time, "text",
             v.text, "messageId", v.messageId, "avatar", v.avatar, "senderLevel", v.senderLevel);
}

void describe(WireText& t, const Notification& v) { t.fields("type", v.type, "value", v.value); }

// The style comes out as its number, not as the name of the enumerator.
void describe(WireText& t, const MatchmakeKey& v) {
    t.fields("eventId", v.eventId, "style", v.style, "extra", v.extra);
}

void describe(WireText& t, const Event& v) {
    t.fields("id", v.id, "name", v.name, "kind", v.kind, "period", v.period, "time", v.time, "flag", v.flag);
}

void describe(WireText& t, const LotBase& v) {
    t.fields("lotId", v.lotId, "teamId", v.teamId, "firstName", v.firstName, "lastName", v.lastName, "tier", v.tier,
             "position", v.position, "flags", v.flags);
}

void describe(WireText& t, const CardProto& v) {
    t.fields("protoId", v.protoId, "secondValue", v.secondValue, "teamAbbreviation", v.teamAbbreviation, "unlockRank",
             v.unlockRank, "athlete", v.athlete);
}

void describe(WireText& t, const Card& v) {
    // The cast picks the CardProto overload. Without it the call would choose this same function
    // again and never end.
    describe(t, static_cast<const CardProto&>(v));
    t.fields("cardId", v.cardId, "level", v.level, "coolDown", v.coolDown, "xp", v.xp, "training", v.training);
}

void describe(WireText& t, const CatalogCard& v) {
    // The cast is needed here for the same reason as in Card: the plain object would select this
    // overload again.
    describe(t, static_cast<const CardProto&>(v));
    // A number rather than true or false, because the member is a byte; whatever non-zero value
    // arrived is shown as it is.
    t.fields("owned", v.owned);
}

void describe(WireText& t, const Matchup& v) {
    t.fields("team", v.team, "venue", v.venue, "opponent", v.opponent, "teamId", v.teamId, "opponentTeamId",
             v.opponentTeamId);
}

void describe(WireText& t, const TimedMatchup& v) { t.fields("time", v.time, "matchup", v.matchup); }

void describe(WireText& t, const Lot& v) {
    // Base fields first, through the cast; the lot's own fields follow at the same depth, with no
    // heading between them.
    describe(t, static_cast<const LotBase&>(v));
    t.fields("matchup", v.matchup, "nextBidPrice", v.nextBidPrice);
}

// One pair needs no recursion, so field is called directly; fields would write the same line.
void describe(WireText& t, const LotDetails& v) { t.field("values", v.values); }

void describe(WireText& t, const LotChanges& v) {
    t.fields("activated", v.activated, "warned", v.warned, "completed", v.completed, "removed", v.removed);
}

void describe(WireText& t, const LotQuick& v) {
    // LotQuick shares the LotBase part with Lot, so a field added to LotBase's overload appears in
    // the dumps of both.
    describe(t, static_cast<const LotBase&>(v));
    t.fields("lotNumber", v.lotNumber, "points", v.points, "factor", v.factor, "value", v.value);
}

// The value is a signed byte, which a stream would print as a character; WireText promotes it
// first, so -3 reads "value: -3".
void describe(WireText& t, const Performance& v) { t.fields("date", v.date, "played", v.played, "value", v.value); }

void describe(WireText& t, const UserPowerup& v) { t.fields("userId", v.userId, "type", v.type); }

void describe(WireText& t, const EnergyChange& v) { t.fields("userId", v.userId, "energy", v.energy); }

void describe(WireText& t, const Gamer& v) {
    t.fields("user", v.user, "coins", v.coins, "energy", v.energy, "openSlots", v.openSlots, "deck", v.deck, "hand",
             v.hand, "onDeck", v.onDeck, "cards", v.cards, "lots", v.lots, "entry", v.entry, "freePlay", v.freePlay);
}

void describe(WireText& t, const PlayerPick& v) { t.fields("userId", v.userId, "card", v.card); }

void describe(WireText& t, const Game& v) {
    t.fields("event", v.event, "style", v.style, "gameId", v.gameId, "gamers", v.gamers, "lots", v.lots, "lotDetails",
             v.lotDetails, "roundResults", v.roundResults);
}

void describe(WireText& t, const UserGameSummary& v) {
    t.fields("user", v.user, "lots", v.lots, "place", v.place, "points", v.points, "mark", v.mark, "rewards", v.rewards,
             "challengeLevel", v.challengeLevel);
}

void describe(WireText& t, const GameSummary& v) {
    t.fields("gameId", v.gameId, "style", v.style, "event", v.event, "time", v.time, "users", v.users);
}

void describe(WireText& t, const Crate& v) { t.fields("type", v.type, "kind", v.kind, "value", v.value); }

void describe(WireText& t, const EventSummary& v) { t.fields("event", v.event, "games", v.games, "crate", v.crate); }

// The value and flag members are left out because they never travel, and a dump shows what was on
// the wire.
void describe(WireText& t, const WaitingUser& v) {
    t.fields("user", v.user, "cardIds", v.cardIds, "freeAgentIds", v.freeAgentIds);
}

void describe(WireText& t, const HomeSummaryPage& v) { t.fields("key", v.key, "games", v.games); }

void describe(WireText& t, const HomeSummary& v) {
    // The pages get names in place of indices: page 1 is at index 0, page 2 at index 1 and page 3
    // at index 2. Passing the array whole would list them as [0], [1] and [2] under "3 entries".
    t.fields("upcoming", v.pages[0], "inProgress", v.pages[1], "results", v.pages[2]);
}

void describe(WireText& t, const HomeSummaryDetails& v) {
    t.fields("first", v.first, "second", v.second, "lots", v.lots);
}

void describe(WireText& t, const AnyPrize& v) {
    // The type is no member of the prize but worked out by anyPrizeType, and the members it is
    // worked out from follow it. With card.protoId 0 and kind 1 it reads "type: 1", packs; with
    // card.protoId 7 it reads "type: 0", a card, whatever the kind says.
    t.fields("type", anyPrizeType(v), "amount", v.amount, "card", v.card, "cardExtra", v.cardExtra, "kind", v.kind,
             "resource", v.resource);
}

void describe(WireText& t, const TournamentPrize& v) {
    t.fields("prize", v.prize, "value", v.value, "rankBound", v.rankBound);
}

void describe(WireText& t, const CardPack& v) {
    t.fields("rank", v.rank, "type", v.type, "contents", v.contents, "cards", v.cards);
}

// The pack is listed whatever empty says, so an empty slot shows whatever its pack member holds.
void describe(WireText& t, const CardPackSlot& v) {
    t.fields("slotId", v.slotId, "empty", v.empty, "timed", v.timed, "time", v.time, "pack", v.pack);
}

void describe(WireText& t, const CardPackOffer& v) {
    t.fields("offerId", v.offerId, "packCount", v.packCount, "type", v.type, "price", v.price, "timeLeft", v.timeLeft,
             "limit", v.limit);
}

void describe(WireText& t, const TrainingSlot& v) {
    t.fields("slotId", v.slotId, "cost", v.cost, "duration", v.duration, "xpGain", v.xpGain, "cardId", v.cardId,
             "locked", v.locked);
}

void describe(WireText& t, const TournamentTier& v) {
    t.fields("id", v.id, "name", v.name, "first", v.first, "second", v.second, "participantCount", v.participantCount);
}

// The current event appears as the bare id, without a lookup among the events, so an id that
// matches none of them can be seen in the dump.
void describe(WireText& t, const Tournament& v) {
    t.fields("id", v.id, "events", v.events, "currentEventId", v.currentEventId, "tiers", v.tiers, "userTierId",
             v.userTierId);
}

void describe(WireText& t, const TournamentLineEntry& v) {
    t.fields("score", v.score, "place", v.place, "userId", v.userId, "userName", v.userName);
}

void describe(WireText& t, const CollectedPrize& v) { t.fields("prize", v.prize, "card", v.card, "packs", v.packs); }
