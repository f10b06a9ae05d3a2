/*
 * Checks the ids and bytes that the sign-in, account, notification, version and invitation
 * messages put on the wire, and that a failed sign-in reply leaves the caller's values alone. A
 * table pairs each packet made by written() with the id and payload it must equal; a second test
 * goes the other way and feeds bytes to readFrom(). Expected payloads are put together from
 * big-endian numbers, strings and raw bytes, so a reordered or widened field shows up as a
 * difference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/serializer_messages_testing.hpp"

namespace {

namespace tr = testing_records;
using namespace Serializer;
using namespace testing_messages;

// Login refused with 0x06 is handed a user and a token yet writes one byte, while the avatar reply
// writes 0x03 and still adds index 29 as 00 00 00 1D. Version 3.1.0 becomes three two-byte
// numbers: 00 03 00 01 00 00.
TEST(SerializerAccountMessages, WriteTheirFieldsInWireOrderWithTheirTails) {
    const User u = tr::user(1);
    // Built by the user record's own serialiser, so the rows check where the user stands between
    // code and token, not the layout of the record.
    const Bytes userBytes = recordBytes(user, u);
    const std::vector<Golden> cases = {
        {"login ok: code, user, token", written(loginResp, ERR_SUCCESS, u, "tk"), ID_LOGIN,
         cat({{0x00}, userBytes, str("tk")})},
        {"login not found: the code alone", written(loginResp, ERR_NOT_FOUND, u, "tk"), ID_LOGIN, {0x06}},
        {"account created: code, user, token", written(createAccountResp, ERR_SUCCESS, u, "tk"), ID_CREATE_ACCOUNT,
         cat({{0x00}, userBytes, str("tk")})},
        {"account refused: the code alone",
         written(createAccountResp, ERR_INVALID, u, "tk"),
         ID_CREATE_ACCOUNT,
         {0x03}},
        {"login request", written(loginReq, 1001, "tk", 7), ID_LOGIN,
         cat({be<std::int32_t>(1001), str("tk"), be<std::int32_t>(7)})},
        {"Google sign-in goes as 11", written(loginGoogleReq, "g", 7, "d"), ID_LOGIN_GOOGLE,
         cat({str("g"), be<std::int32_t>(7), str("d")})},
        {"game-centre sign-in without identity", written(loginGameCenterReq, GameCenterData{}, 7, "d"),
         ID_LOGIN_GAME_CENTER, cat({{0x00}, be<std::int32_t>(7), str("d")})},
        {"Facebook account: avatar first", written(createAccountFacebookReq, 5, "f", 7, "d"),
         ID_CREATE_ACCOUNT_FACEBOOK, cat({be<std::int32_t>(5), str("f"), be<std::int32_t>(7), str("d")})},
        {"linked accounts request is empty", written(linkedAccountsReq), ID_LINKED_ACCOUNTS, {}},
        {"linked accounts reply is three bytes",
         written(linkedAccountsResp, false, true, true),
         ID_LINKED_ACCOUNTS,
         {0x00, 0x01, 0x01}},
        {"link reply: the code alone", written(linkAccountResp, ERR_ALREADY), ID_LINK_ACCOUNT, {0x04}},
        {"avatar reply keeps the index on failure",
         written(updateUserAvatarResp, ERR_INVALID, 29),
         ID_UPDATE_USER_AVATAR,
         {0x03, 0x00, 0x00, 0x00, 0x1D}},
        {"name reply keeps the name on failure", written(updateUsernameResp, ERR_ALREADY, "bob"), ID_UPDATE_USERNAME,
         cat({{0x04}, str("bob")})},
        {"chat notification carries a value",
         written(notification, Notification{NotificationType::CHAT, 5}),
         ID_NOTIFICATION,
         {0x03, 0x00, 0x00, 0x00, 0x05}},
        {"protocol version",
         written(version, SemVer{3, 1, 0}),
         ID_PROTOCOL_VERSION,
         {0x00, 0x03, 0x00, 0x01, 0x00, 0x00}},
        {"invitation withdrawn",
         written(matchmakeInvite, ERR_DENIED, 1002, "ab", 4, 7, MatchmakeKey{301, GAME_STYLE_FRIENDLY, 9}),
         ID_MATCHMAKE_INVITE,
         cat({{0x08},
              be<std::int32_t>(1002),
              str("ab"),
              be<std::int32_t>(4),
              be<std::int32_t>(7),
              be<std::int32_t>(301),
              {0x02},
              be<std::int32_t>(9)})},
        {"device details", written(userDetails, "UTC", "FR", 2, ""), ID_USER_DETAILS,
         cat({str("UTC"), str("FR"), {0x02}, str("")})},
    };
    for (const Golden& g : cases) {
        // The id travels beside the payload, not in it, so comparing the bytes alone would not
        // catch a wrong one.
        EXPECT_EQ(g.packet.id, g.id) << g.label;
        EXPECT_EQ(g.packet.bytes, g.payload) << g.label;
    }
}

TEST(SerializerAccountMessages, AFailedSignInLeavesUserAndTokenAsTheyWere) {
    // The code starts as ERR_SUCCESS so that only a real read can turn it into ERR_NOT_FOUND; the
    // user and token start with known values so that a reset would be noticed.
    const auto [code, u, token] = readFrom(loginResp, {0x06}, ERR_SUCCESS, tr::user(1), "kept");
    EXPECT_EQ(code, ERR_NOT_FOUND);
    EXPECT_TRUE(u == tr::user(1));
    EXPECT_EQ(token, "kept");
}

}  // namespace
