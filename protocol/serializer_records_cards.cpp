/*
 * Writes and reads athletes, cards, matchups and lots through one field list per record, so the
 * order of the calls is the wire format in both directions. Cards and lots are built on the same
 * athlete base, and a field added there shifts the bytes of each record that contains it.
 */
#include "protocol/serializer_records.hpp"

namespace Serializer {

void lotBase(bool write, torvinet::streambuffer& b, LotBase& v) {
    field(write, b, v.lotId);
    field(write, b, v.teamId);
    field(write, b, v.firstName);
    field(write, b, v.lastName);
    field(write, b, v.tier);
    field(write, b, v.position);
    field(write, b, v.flags);
}

void lotBases(bool write, torvinet::streambuffer& b, std::vector<LotBase>& v) { vector(write, b, v, lotBase); }

void cardProto(bool write, torvinet::streambuffer& b, CardProto& v) {
    field(write, b, v.protoId);
    field(write, b, v.secondValue);
    field(write, b, v.teamAbbreviation);
    field(write, b, v.unlockRank);
    lotBase(write, b, v.athlete);
}

// XP takes four bytes and the cool-down eight. Swapping them would keep the total at 12 bytes, so
// the record would still parse but with wrong values.
void card(bool write, torvinet::streambuffer& b, Card& v) {
    cardProto(write, b, v);
    field(write, b, v.cardId);
    field(write, b, v.level);
    field(write, b, v.xp);
    field(write, b, v.coolDown);
    field(write, b, v.training);
}

void cards(bool write, torvinet::streambuffer& b, std::vector<Card>& v) { vector(write, b, v, card); }

void catalogCard(bool write, torvinet::streambuffer& b, CatalogCard& v) {
    cardProto(write, b, v);
    field(write, b, v.owned);
}

void matchup(bool write, torvinet::streambuffer& b, Matchup& v) {
    field(write, b, v.team);
    field(write, b, v.venue);
    field(write, b, v.opponent);
    field(write, b, v.teamId);
    field(write, b, v.opponentTeamId);
}

void timedMatchup(bool write, torvinet::streambuffer& b, TimedMatchup& v) {
    field(write, b, v.time);
    matchup(write, b, v.matchup);
}

void timedMatchups(bool write, torvinet::streambuffer& b, std::vector<TimedMatchup>& v) {
    vector(write, b, v, timedMatchup);
}

void lot(bool write, torvinet::streambuffer& b, Lot& v) {
    lotBase(write, b, v);
    matchup(write, b, v.matchup);
    field(write, b, v.nextBidPrice);
}

// No separate key travels, because the lot carries its own id. The details map below has no id in
// its values and sends the key ahead of each one.
void lotMap(bool write, torvinet::streambuffer& b, LotMap& v) {
    keyedMap(write, b, v, MapRead::emptyFirst, [](const Lot& l) { return l.lotId; }, lot);
}

// No count is sent, just four 64-bit values (32 bytes), so resizing the array changes the wire
// format.
void lotDetails(bool write, torvinet::streambuffer& b, LotDetails& v) { array(write, b, v.values); }

void lotDetailsMap(bool write, torvinet::streambuffer& b, LotDetailsMap& v) {
    map(write, b, v, MapRead::emptyFirst, lotDetails);
}

void lotQuick(bool write, torvinet::streambuffer& b, LotQuick& v) {
    lotBase(write, b, v);
    field(write, b, v.lotNumber);
    field(write, b, v.points);
    field(write, b, v.factor);
    field(write, b, v.value);
}

// The four lists are encoded alike, so swapping two would still parse and turn, say, removed lots
// into completed ones.
void lotChanges(bool write, torvinet::streambuffer& b, LotChanges& v) {
    container(write, b, v.activated);
    container(write, b, v.warned);
    container(write, b, v.completed);
    container(write, b, v.removed);
}

void performance(bool write, torvinet::streambuffer& b, Performance& v) {
    field(write, b, v.date);
    field(write, b, v.played);
    // When reading, `value` keeps what it held before.
    if (v.played == 0) return;
    field(write, b, v.value);
}

void performances(bool write, torvinet::streambuffer& b, std::vector<Performance>& v) {
    vector(write, b, v, performance);
}

}  // namespace Serializer
