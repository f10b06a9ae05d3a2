#pragma once

#include <cstdint>
#include <string>

#include "protocol/serializer_messages_common.hpp"
#include "protocol/serializer_records.hpp"

// Messages that open the conversation and manage the account. Each takes (write, packet, fields)
// and stamps its id. Sign-ins 11 and 12 are answered by loginResp (9), account creations 14 to 16
// by createAccountResp (13), links 18 to 20 by linkAccountResp (17).
//
// Id 22 has no function on purpose: a sign-in that names a user without any credential has no
// place in the client.
namespace Serializer {

// 7, both ways.
void version(bool write, torvinet::packet& p, SemVer& v);
// 8, server to client.
void status(bool write, torvinet::packet& p, std::string& text);

// 9
void loginReq(bool write, torvinet::packet& p, std::int32_t& userId, std::string& token, std::int32_t& activePeriod);
// User and token only on ERR_SUCCESS.
void loginResp(bool write, torvinet::packet& p, ErrorCode& code, User& user, std::string& token);
// 10, 11, 12
void loginGameCenterReq(bool write, torvinet::packet& p, GameCenterData& identity, std::int32_t& activePeriod,
                        std::string& deviceId);
void loginGoogleReq(bool write, torvinet::packet& p, std::string& idToken, std::int32_t& activePeriod,
                    std::string& deviceId);
void loginFacebookReq(bool write, torvinet::packet& p, std::string& accessToken, std::int32_t& activePeriod,
                      std::string& deviceId);

// 13: a guest account bound to the device.
void createAccountReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& deviceUuid,
                      std::int32_t& activePeriod);
// User and token only on ERR_SUCCESS.
void createAccountResp(bool write, torvinet::packet& p, ErrorCode& code, User& user, std::string& token);
// 14, 15, 16
void createAccountGameCenterReq(bool write, torvinet::packet& p, std::int32_t& avatar, GameCenterData& identity,
                                std::int32_t& activePeriod, std::string& deviceId);
void createAccountGoogleReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& idToken,
                            std::int32_t& activePeriod, std::string& deviceId);
void createAccountFacebookReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& accessToken,
                              std::int32_t& activePeriod, std::string& deviceId);

// 17: the code alone.
void linkAccountResp(bool write, torvinet::packet& p, ErrorCode& code);
// 18, 19, 20
void linkAccountGameCenterReq(bool write, torvinet::packet& p, GameCenterData& identity);
void linkAccountGoogleReq(bool write, torvinet::packet& p, std::string& idToken);
void linkAccountFacebookReq(bool write, torvinet::packet& p, std::string& accessToken);
// 21
void linkedAccountsReq(bool write, torvinet::packet& p);
void linkedAccountsResp(bool write, torvinet::packet& p, bool& unused, bool& facebookLinked, bool& googleLinked);

// 27, both ways: 0 an invitation, 8 a withdrawal; the answer keeps the inviting user's id.
void matchmakeInvite(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& inviterId,
                     std::string& inviterName, std::int32_t& value, std::int32_t& period, MatchmakeKey& key);

// 52, server to client.
void notification(bool write, torvinet::packet& p, Notification& n);
// 73, client to server.
void userDetails(bool write, torvinet::packet& p, std::string& timeZone, std::string& countryCode, std::uint8_t& code,
                 std::string& pushId);

// 76: the avatar index follows whatever the code.
void updateUserAvatarReq(bool write, torvinet::packet& p, std::int32_t& avatar);
void updateUserAvatarResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& avatar);
// 77: the name follows whatever the code.
void updateUsernameReq(bool write, torvinet::packet& p, std::string& name);
void updateUsernameResp(bool write, torvinet::packet& p, ErrorCode& code, std::string& name);

}  // namespace Serializer
