/*
 * Lays out user, chat and statistics records on the wire, with one function per record for both
 * directions. The order of the calls is the byte order, so moving, adding or removing one changes
 * the format for writer and reader together. Nested records and map values reuse the functions
 * defined here.
 */
#include "protocol/serializer_records.hpp"

namespace Serializer {

void team(bool write, torvinet::streambuffer& b, Team& v) {
    field(write, b, v.id);
    field(write, b, v.crest);
    field(write, b, v.name);
    field(write, b, v.memberCount);
}

void user(bool write, torvinet::streambuffer& b, User& v) {
    field(write, b, v.id);
    field(write, b, v.name);
    field(write, b, v.avatar);
    // The team's four fields go inline, so a change to team() changes the bytes of a user too.
    team(write, b, v.team);
    field(write, b, v.flag);
    enumeration(write, b, v.moderatorLevel);
}

void lineEntry(bool write, torvinet::streambuffer& b, LineEntry& v) {
    field(write, b, v.score);
    field(write, b, v.amount);
    field(write, b, v.avatar);
    field(write, b, v.name);
    field(write, b, v.online);
    field(write, b, v.secondName);
    field(write, b, v.number);
    field(write, b, v.userId);
}

void chatMsg(bool write, torvinet::streambuffer& b, ChatMsg& v) {
    field(write, b, v.senderId);
    field(write, b, v.senderName);
    field(write, b, v.senderDetail);
    field(write, b, v.time);
    field(write, b, v.text);
    field(write, b, v.messageId);
    field(write, b, v.avatar);
    enumeration(write, b, v.senderLevel);
}

void gameCenterData(bool write, torvinet::streambuffer& b, GameCenterData& v) {
    field(write, b, v.text2);
    // An empty text2 ends the record in both directions: the other fields are not written, and on
    // reading they keep what v held.
    if (v.text2.empty()) return;
    field(write, b, v.text1);
    field(write, b, v.bytes1);
    field(write, b, v.bytes2);
    field(write, b, v.time);
    field(write, b, v.text3);
}

void semVer(bool write, torvinet::streambuffer& b, SemVer& v) {
    field(write, b, v.major);
    field(write, b, v.minor);
    field(write, b, v.patch);
}

namespace {
// Serves both statistics types, which differ here only in their values array.
template <class Stats>
void stats(bool write, torvinet::streambuffer& b, Stats& v) {
    array(write, b, v.values);
}
}  // namespace

void durationStatsMap(bool write, torvinet::streambuffer& b, DurationStatsMap& v) {
    // Entries in the data replace held ones with the same key; other held entries stay.
    map(write, b, v, MapRead::overwrite, stats<DurationStats>);
}

void networkStatsMap(bool write, torvinet::streambuffer& b, NetworkStatsMap& v) {
    map(write, b, v, MapRead::overwrite, stats<NetworkStats>);
}

}  // namespace Serializer
