/*
 * Lays out the social messages field by field, with one function serving both directions: write
 * chooses between putting the fields into the packet and filling the same references from it,
 * which is why even values that are only sent are taken by non-const reference. Most functions
 * start with message, which handles the id and the leading plain fields, then pass lists and
 * records to helpers and end with any trailing field. The order of these calls is the wire format,
 * so moving one changes the protocol for both ends. The admin bodies have no id and rely on admin
 * having run first on the same packet.
 */
#include "protocol/serializer_messages_social.hpp"

namespace Serializer {

namespace {

// Shared by the team create and team change answers, which differ only in their id. There is no
// branch on code, so a sender must supply a user even for a failure.
void codeAndUser(bool write, torvinet::packet& p, MessageID id, ErrorCode& code, User& u) {
    message(write, p, id, code);
    user(write, p, u);
}

void collectedPrize(bool write, torvinet::streambuffer& b, CollectedPrize& v) {
    // The prize must come first: prizeGoods is handed v.prize.prize, which on reading has only
    // just been filled by this call.
    tournamentPrize(write, b, v.prize);
    prizeGoods(write, b, v.prize.prize, v.card, v.packs);
}

}  // namespace

void leaderboardReq(bool write, torvinet::packet& p, bool& local) { message(write, p, ID_LEADERBOARD, local); }

void teamLeaderboardReq(bool write, torvinet::packet& p, bool& local) { message(write, p, ID_TEAM_LEADERBOARD, local); }

void teamDetailsReq(bool write, torvinet::packet& p) { message(write, p, ID_TEAM_DETAILS); }

// The answer repeats neither the request's id nor its local flag, so the entries alone do not tell
// a receiver which leaderboard they belong to.
void lineEntriesResp(bool write, torvinet::packet& p, std::vector<LineEntry>& entries) {
    message(write, p, ID_LINE_ENTRIES);
    vector(write, p, entries, lineEntry);
}

void teamSearchReq(bool write, torvinet::packet& p, std::string& text) { message(write, p, ID_TEAM_SEARCH, text); }

void teamSearchResp(bool write, torvinet::packet& p, std::vector<Team>& teams) {
    message(write, p, ID_TEAM_SEARCH);
    vector(write, p, teams, team);
}

void teamCreateReq(bool write, torvinet::packet& p, std::string& name, std::int32_t& crest) {
    message(write, p, ID_TEAM_CREATE, name, crest);
}

void teamCreateResp(bool write, torvinet::packet& p, ErrorCode& code, User& u) {
    codeAndUser(write, p, ID_TEAM_CREATE, code, u);
}

void teamChangeReq(bool write, torvinet::packet& p, std::int32_t& teamId) { message(write, p, ID_TEAM_CHANGE, teamId); }

void teamChangeResp(bool write, torvinet::packet& p, ErrorCode& code, User& u) {
    codeAndUser(write, p, ID_TEAM_CHANGE, code, u);
}

void kickTeammateReq(bool write, torvinet::packet& p, std::int32_t& teamId, std::int32_t& userId) {
    message(write, p, ID_KICK_TEAMMATE, teamId, userId);
}

// errorCode takes the id ahead of write and the packet, unlike message.
void kickTeammateResp(bool write, torvinet::packet& p, ErrorCode& code) { errorCode(ID_KICK_TEAMMATE, write, p, code); }

void facebookFriendsInfoReq(bool write, torvinet::packet& p, std::vector<std::uint64_t>& facebookIds) {
    message(write, p, ID_FACEBOOK_FRIENDS_INFO);
    vector(write, p, facebookIds);
}

void facebookFriendsInfoResp(bool write, torvinet::packet& p, std::map<std::uint64_t, LineEntry>& friends) {
    message(write, p, ID_FACEBOOK_FRIENDS_INFO);
    // Each entry travels with its id as the key, so the receiver need not rely on the order of the
    // ids in its request.
    map(write, p, friends, MapRead::overwrite, lineEntry);
}

void chatMsgReq(bool write, torvinet::packet& p, std::string& text, std::uint32_t& lastMessageId,
                std::int32_t& teamId) {
    message(write, p, ID_CHAT_MSG, text, lastMessageId, teamId);
}

void chatMsgResp(bool write, torvinet::packet& p, std::uint64_t& serverTime, std::vector<ChatMsg>& messages,
                 std::int32_t& teamId) {
    message(write, p, ID_CHAT_MSG, serverTime);
    vector(write, p, messages, chatMsg);
    // The number follows the variable-length list, so it can be reached only once every message
    // has been read.
    field(write, p, teamId);
}

void userReportReq(bool write, torvinet::packet& p, ChatMsg& reported, std::int32_t& teamId) {
    message(write, p, ID_USER_REPORT);
    chatMsg(write, p, reported);
    field(write, p, teamId);
}

void userReportResp(bool write, torvinet::packet& p, ErrorCode& code, ChatMsg& reported, std::int32_t& teamId) {
    message(write, p, ID_USER_REPORT, code);
    chatMsg(write, p, reported);
    field(write, p, teamId);
}

// On reading, this must run before any admin body, since command is what tells the receiver which
// body comes next.
void admin(bool write, torvinet::packet& p, std::uint8_t& command) { message(write, p, ID_ADMIN, command); }

void admin_deleteChatMsgReq(bool write, torvinet::packet& p, std::uint32_t& messageId, std::int32_t& teamId) {
    sequence(write, p, messageId, teamId);
}

void admin_muteUserReq(bool write, torvinet::packet& p, std::int32_t& userId) { sequence(write, p, userId); }

void admin_dashboardReq(bool write, torvinet::packet& p, bool& flag) { sequence(write, p, flag); }

// Nothing on the wire labels the four maps, and both maps of a pair share a type. Swapping two
// calls or arguments within a pair would still compile and would silently exchange their contents.
void admin_dashboardResp(bool write, torvinet::packet& p, DurationStatsMap& durations1, DurationStatsMap& durations2,
                         NetworkStatsMap& network1, NetworkStatsMap& network2) {
    durationStatsMap(write, p, durations1);
    durationStatsMap(write, p, durations2);
    networkStatsMap(write, p, network1);
    networkStatsMap(write, p, network2);
}

void availableTournamentReq(bool write, torvinet::packet& p, bool& fromDetails) {
    message(write, p, ID_AVAILABLE_TOURNAMENT, fromDetails);
}

void availableTournamentResp(bool write, torvinet::packet& p, Tournament& t, std::int64_t& secondsToFreePlay) {
    message(write, p, ID_AVAILABLE_TOURNAMENT);
    tournament(write, p, t);
    field(write, p, secondsToFreePlay);
}

void getTournamentPrizesReq(bool write, torvinet::packet& p, std::int32_t& tournamentId) {
    message(write, p, ID_TOURNAMENT_PRIZES, tournamentId);
}

void getTournamentPrizesResp(bool write, torvinet::packet& p, std::vector<TournamentPrize>& prizes) {
    message(write, p, ID_TOURNAMENT_PRIZES);
    vector(write, p, prizes, tournamentPrize);
}

void getUserTournamentPrizesReq(bool write, torvinet::packet& p, std::int32_t& tournamentId) {
    message(write, p, ID_USER_TOURNAMENT_PRIZES, tournamentId);
}

void getUserTournamentPrizesResp(bool write, torvinet::packet& p, std::vector<TournamentPrize>& prizes,
                                 std::int32_t& rank) {
    message(write, p, ID_USER_TOURNAMENT_PRIZES);
    // The count and the elements are handled separately because vector would leave no room for the
    // rank between them. With two prizes the order is id, 2, rank, prize, prize, and n carries the
    // count across the rank to elements.
    const std::size_t n = count(write, p, prizes.size());
    field(write, p, rank);
    elements(write, p, prizes, n, tournamentPrize);
}

void tournamentLeaderboardReq(bool write, torvinet::packet& p, std::int32_t& tournamentId, bool& local) {
    message(write, p, ID_TOURNAMENT_LEADERBOARD, tournamentId, local);
}

void tournamentLineEntriesResp(bool write, torvinet::packet& p, std::vector<TournamentLineEntry>& entries) {
    message(write, p, ID_TOURNAMENT_LINE_ENTRIES);
    vector(write, p, entries, tournamentLineEntry);
}

void collectTournamentPrizeReq(bool write, torvinet::packet& p, std::int32_t& tournamentId) {
    message(write, p, ID_COLLECT_TOURNAMENT_PRIZE, tournamentId);
}

void collectTournamentPrizeResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CollectedPrize>& prizes,
                                std::int32_t& rank) {
    // The code goes through before the branch below, so on reading the test sees the received
    // value and both sides take the same path.
    message(write, p, ID_COLLECT_TOURNAMENT_PRIZE, code, rank);
    if (code == ERR_SUCCESS) {
        vector(write, p, prizes, collectedPrize);
        return;
    }
    // A failed collection still states its prize count; no prize follows, so nothing is read.
    torvinet::len_t announced = prizes.size();
    // On writing this sends the size of prizes, so a failure with three prizes in the vector
    // states 3 and sends none of them. On reading the count lands in the local and is dropped,
    // leaving the caller's vector as it was; a caller should therefore check code before using
    // prizes.
    p.srlz(write, announced);
}

void lastCompletedTournamentReq(bool write, torvinet::packet& p) { message(write, p, ID_LAST_COMPLETED_TOURNAMENT); }

void lastCompletedTournamentResp(bool write, torvinet::packet& p, std::int32_t& tournamentId, std::string& endDate) {
    message(write, p, ID_LAST_COMPLETED_TOURNAMENT, tournamentId, endDate);
}

}  // namespace Serializer
