#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/messages_social.hpp"
#include "protocol/serializer_messages_common.hpp"
#include "protocol/serializer_records.hpp"

// Messages of teams, chat and moderation, leaderboards and tournaments. Each takes
// (write, packet, fields) and stamps its id. Requests 41, 42 and 51 are answered by
// lineEntriesResp (43), request 85 by tournamentLineEntriesResp (86).
namespace Serializer {

// A currency prize brings nothing beside itself.
template <> inline constexpr std::size_t kMinWireSize<CollectedPrize> = kMinWireSize<TournamentPrize>;

// 41, 42, 51 and their answer 43.
void leaderboardReq(bool write, torvinet::packet& p, bool& local);
void teamLeaderboardReq(bool write, torvinet::packet& p, bool& local);
void teamDetailsReq(bool write, torvinet::packet& p);
void lineEntriesResp(bool write, torvinet::packet& p, std::vector<LineEntry>& entries);

// 47
void teamSearchReq(bool write, torvinet::packet& p, std::string& text);
void teamSearchResp(bool write, torvinet::packet& p, std::vector<Team>& teams);
// 48, 50: the user follows whatever the code.
void teamCreateReq(bool write, torvinet::packet& p, std::string& name, std::int32_t& crest);
void teamCreateResp(bool write, torvinet::packet& p, ErrorCode& code, User& user);
void teamChangeReq(bool write, torvinet::packet& p, std::int32_t& teamId);
void teamChangeResp(bool write, torvinet::packet& p, ErrorCode& code, User& user);
// 96: the code alone.
void kickTeammateReq(bool write, torvinet::packet& p, std::int32_t& teamId, std::int32_t& userId);
void kickTeammateResp(bool write, torvinet::packet& p, ErrorCode& code);
// 49
void facebookFriendsInfoReq(bool write, torvinet::packet& p, std::vector<std::uint64_t>& facebookIds);
void facebookFriendsInfoResp(bool write, torvinet::packet& p, std::map<std::uint64_t, LineEntry>& friends);

// 61: an empty text only polls.
void chatMsgReq(bool write, torvinet::packet& p, std::string& text, std::uint32_t& lastMessageId, std::int32_t& teamId);
void chatMsgResp(bool write, torvinet::packet& p, std::uint64_t& serverTime, std::vector<ChatMsg>& messages,
                 std::int32_t& teamId);
// 81: the message and the number follow whatever the code.
void userReportReq(bool write, torvinet::packet& p, ChatMsg& reported, std::int32_t& teamId);
void userReportResp(bool write, torvinet::packet& p, ErrorCode& code, ChatMsg& reported, std::int32_t& teamId);

// 79, client to server: the sub-command, then in the same packet its body, which stamps no id.
void admin(bool write, torvinet::packet& p, std::uint8_t& command);
void admin_deleteChatMsgReq(bool write, torvinet::packet& p, std::uint32_t& messageId, std::int32_t& teamId);
void admin_muteUserReq(bool write, torvinet::packet& p, std::int32_t& userId);
// The dashboard bodies serve the server's side only.
void admin_dashboardReq(bool write, torvinet::packet& p, bool& flag);
void admin_dashboardResp(bool write, torvinet::packet& p, DurationStatsMap& durations1, DurationStatsMap& durations2,
                         NetworkStatsMap& network1, NetworkStatsMap& network2);

// 82
void availableTournamentReq(bool write, torvinet::packet& p, bool& fromDetails);
void availableTournamentResp(bool write, torvinet::packet& p, Tournament& tournament, std::int64_t& secondsToFreePlay);
// 83
void getTournamentPrizesReq(bool write, torvinet::packet& p, std::int32_t& tournamentId);
void getTournamentPrizesResp(bool write, torvinet::packet& p, std::vector<TournamentPrize>& prizes);
// 84: on the wire the rank stands between the prize count and the prizes.
void getUserTournamentPrizesReq(bool write, torvinet::packet& p, std::int32_t& tournamentId);
void getUserTournamentPrizesResp(bool write, torvinet::packet& p, std::vector<TournamentPrize>& prizes,
                                 std::int32_t& rank);
// 85 and its answer 86.
void tournamentLeaderboardReq(bool write, torvinet::packet& p, std::int32_t& tournamentId, bool& local);
void tournamentLineEntriesResp(bool write, torvinet::packet& p, std::vector<TournamentLineEntry>& entries);
// 89: the rank and the prize count follow whatever the code; the prizes, each with its card or
// packs, only on success.
void collectTournamentPrizeReq(bool write, torvinet::packet& p, std::int32_t& tournamentId);
void collectTournamentPrizeResp(bool write, torvinet::packet& p, ErrorCode& code, std::vector<CollectedPrize>& prizes,
                                std::int32_t& rank);
// 90
void lastCompletedTournamentReq(bool write, torvinet::packet& p);
void lastCompletedTournamentResp(bool write, torvinet::packet& p, std::int32_t& tournamentId, std::string& endDate);

}  // namespace Serializer
