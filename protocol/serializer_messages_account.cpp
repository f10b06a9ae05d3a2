/*
 * Defines the field order of the sign-in, account and linking messages, with one body for both
 * directions. Most functions hand their id and fields to message, where the argument order is the
 * wire order, so swapping two arguments changes the format. A message with a record in it is
 * split: message for the id and leading fields, the record's own function, then sequence for what
 * follows. Fields are taken by non-const reference because a read fills them, so a writer needs
 * named variables too. Some requests and replies share an id, and the caller picks the function by
 * direction.
 */
#include "protocol/serializer_messages_account.hpp"

namespace Serializer {

namespace {

// Common body of the login and account creation replies, which differ only in their id.
void signedIn(bool write, torvinet::packet& p, MessageID id, ErrorCode& code, User& u, std::string& token) {
    message(write, p, id, code);
    // When reading, code has just been filled from the packet, so both sides take the same branch.
    // With ERR_DENIED nothing follows the code, and u and token keep what they held; callers must
    // look at code before using them.
    if (code != ERR_SUCCESS) return;
    user(write, p, u);
    field(write, p, token);
}

}  // namespace

void version(bool write, torvinet::packet& p, SemVer& v) {
    message(write, p, ID_PROTOCOL_VERSION);
    semVer(write, p, v);
}

void status(bool write, torvinet::packet& p, std::string& text) { message(write, p, ID_STATUS, text); }

void loginReq(bool write, torvinet::packet& p, std::int32_t& userId, std::string& token, std::int32_t& activePeriod) {
    message(write, p, ID_LOGIN, userId, token, activePeriod);
}

void loginResp(bool write, torvinet::packet& p, ErrorCode& code, User& u, std::string& token) {
    signedIn(write, p, ID_LOGIN, code, u, token);
}

// The identity sits between the id and the two trailing fields, so a reader has to get through the
// whole record before it reaches activePeriod.
void loginGameCenterReq(bool write, torvinet::packet& p, GameCenterData& identity, std::int32_t& activePeriod,
                        std::string& deviceId) {
    message(write, p, ID_LOGIN_GAME_CENTER);
    gameCenterData(write, p, identity);
    sequence(write, p, activePeriod, deviceId);
}

// The credential is a plain string here, so a single message call covers all the fields.
void loginGoogleReq(bool write, torvinet::packet& p, std::string& idToken, std::int32_t& activePeriod,
                    std::string& deviceId) {
    message(write, p, ID_LOGIN_GOOGLE, idToken, activePeriod, deviceId);
}

void loginFacebookReq(bool write, torvinet::packet& p, std::string& accessToken, std::int32_t& activePeriod,
                      std::string& deviceId) {
    message(write, p, ID_LOGIN_FACEBOOK, accessToken, activePeriod, deviceId);
}

// The device string comes before activePeriod here, while the other creation requests put
// activePeriod first. The types differ, so the order cannot be aligned on one side alone.
void createAccountReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& deviceUuid,
                      std::int32_t& activePeriod) {
    message(write, p, ID_CREATE_ACCOUNT, avatar, deviceUuid, activePeriod);
}

void createAccountResp(bool write, torvinet::packet& p, ErrorCode& code, User& u, std::string& token) {
    signedIn(write, p, ID_CREATE_ACCOUNT, code, u, token);
}

// Same layout as the Game Center login, with the avatar placed ahead of the identity.
void createAccountGameCenterReq(bool write, torvinet::packet& p, std::int32_t& avatar, GameCenterData& identity,
                                std::int32_t& activePeriod, std::string& deviceId) {
    message(write, p, ID_CREATE_ACCOUNT_GAME_CENTER, avatar);
    gameCenterData(write, p, identity);
    sequence(write, p, activePeriod, deviceId);
}

void createAccountGoogleReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& idToken,
                            std::int32_t& activePeriod, std::string& deviceId) {
    message(write, p, ID_CREATE_ACCOUNT_GOOGLE, avatar, idToken, activePeriod, deviceId);
}

void createAccountFacebookReq(bool write, torvinet::packet& p, std::int32_t& avatar, std::string& accessToken,
                              std::int32_t& activePeriod, std::string& deviceId) {
    message(write, p, ID_CREATE_ACCOUNT_FACEBOOK, avatar, accessToken, activePeriod, deviceId);
}

// errorCode takes the id as its first argument, ahead of write and the packet, unlike message.
void linkAccountResp(bool write, torvinet::packet& p, ErrorCode& code) { errorCode(ID_LINK_ACCOUNT, write, p, code); }

// Linking sends the identity alone, with neither period nor device id.
void linkAccountGameCenterReq(bool write, torvinet::packet& p, GameCenterData& identity) {
    message(write, p, ID_LINK_ACCOUNT_GAME_CENTER);
    gameCenterData(write, p, identity);
}

void linkAccountGoogleReq(bool write, torvinet::packet& p, std::string& idToken) {
    message(write, p, ID_LINK_ACCOUNT_GOOGLE, idToken);
}

void linkAccountFacebookReq(bool write, torvinet::packet& p, std::string& accessToken) {
    message(write, p, ID_LINK_ACCOUNT_FACEBOOK, accessToken);
}

void linkedAccountsReq(bool write, torvinet::packet& p) { message(write, p, ID_LINKED_ACCOUNTS); }

// The first flag still has to travel: without it, the byte meant for facebookLinked would be taken
// from the wrong place and googleLinked would shift too.
void linkedAccountsResp(bool write, torvinet::packet& p, bool& unused, bool& facebookLinked, bool& googleLinked) {
    message(write, p, ID_LINKED_ACCOUNTS, unused, facebookLinked, googleLinked);
}

// The code does not gate the rest: inviter, value, period and key travel whatever it is, unlike in
// signedIn.
void matchmakeInvite(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& inviterId,
                     std::string& inviterName, std::int32_t& value, std::int32_t& period, MatchmakeKey& key) {
    message(write, p, ID_MATCHMAKE_INVITE, code, inviterId, inviterName, value, period);
    matchmakeKey(write, p, key);
}

void notification(bool write, torvinet::packet& p, Notification& n) {
    message(write, p, ID_NOTIFICATION, n.type, n.value);
}

// code is a plain byte in this message, not an ErrorCode, and nothing depends on it.
void userDetails(bool write, torvinet::packet& p, std::string& timeZone, std::string& countryCode, std::uint8_t& code,
                 std::string& pushId) {
    message(write, p, ID_USER_DETAILS, timeZone, countryCode, code, pushId);
}

void updateUserAvatarReq(bool write, torvinet::packet& p, std::int32_t& avatar) {
    message(write, p, ID_UPDATE_USER_AVATAR, avatar);
}

// Reading a refusal also overwrites avatar, so pass a temporary variable if the current one must
// be kept until code is checked.
void updateUserAvatarResp(bool write, torvinet::packet& p, ErrorCode& code, std::int32_t& avatar) {
    message(write, p, ID_UPDATE_USER_AVATAR, code, avatar);
}

void updateUsernameReq(bool write, torvinet::packet& p, std::string& name) {
    message(write, p, ID_UPDATE_USERNAME, name);
}

// Like the avatar reply, this fills name even when code reports a failure.
void updateUsernameResp(bool write, torvinet::packet& p, ErrorCode& code, std::string& name) {
    message(write, p, ID_UPDATE_USERNAME, code, name);
}

}  // namespace Serializer
