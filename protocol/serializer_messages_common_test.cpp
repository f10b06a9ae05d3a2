/*
 * Feeds whole, cut and empty payloads to the result code readers and checks that only a complete
 * code is believed. The first test calls resultCode directly and watches the log; the others go
 * through real reply functions, with the code first or behind other fields. Codes are seeded with
 * success, so a reader that left its argument untouched would fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log_capture_test_support.hpp"
#include "protocol/serializer_messages_testing.hpp"

namespace {

using namespace Serializer;
using namespace testing_messages;

TEST(SerializerResultCode, OnlyAWholeCodeIsReadAndAMissingOneIsAFailure) {
    struct Case {
        Bytes payload;
        ErrorCode expected;
        bool logged;
    };
    const std::vector<Case> cases = {
        {{}, ERR_UNKNOWN, true},
        {{0x00}, ERR_SUCCESS, false},
        {{0x08}, ERR_DENIED, false},
        {{0x09}, static_cast<ErrorCode>(9), false},  // unnamed codes are carried as they come
        {{0xFB, 0xC8}, static_cast<ErrorCode>(200), false},
        {{0xFB}, ERR_UNKNOWN, true},        // marker without its number
        {{0xFC, 0x00}, ERR_UNKNOWN, true},  // a zero cut short is no success
        {{0xFE, 0, 0, 0, 0, 0, 0, 0}, ERR_UNKNOWN, true},
        {{0xFF}, ERR_UNKNOWN, true},  // not a count at all
    };
    // Each row gets a fresh log capture, so an error from one payload cannot count for the next.
    // FB C8 is complete and reads as 200; FB alone is logged and becomes ERR_UNKNOWN.
    for (const Case& c : cases) {
        LogCapture log;
        torvinet::packet p = received(ID_LINK_ACCOUNT, c.payload);
        ErrorCode code = ERR_SUCCESS;
        resultCode(false, p, code);
        EXPECT_EQ(code, c.expected) << ::testing::PrintToString(c.payload);
        // Compares presence with c.logged, so a needless error for a whole code fails the test
        // too.
        EXPECT_EQ(log.text().find("error ID_LINK_ACCOUNT ends before its result code") != std::string::npos, c.logged)
            << ::testing::PrintToString(c.payload) << log.text();
    }
}

TEST(SerializerResultCode, EmptyBidAndWeaponRepliesAreRefusals) {
    // The exact refusal value is private to the serialiser, so the test only asks that it is not
    // ACCEPTED.
    const auto bid = readFrom(bidResp, {}, BidRespCode::ACCEPTED, 0, 0, 0, 0);
    EXPECT_NE(std::get<0>(bid), BidRespCode::ACCEPTED);

    // The payload holds the user id and stops where the response should start: 1001 must survive,
    // and the response must count as failed.
    const auto weapon = readFrom(playPowerupResp, be<std::int32_t>(1001), 0, PowerupResp::PLAYED, PowerupType::NONE, 0,
                                 PowerupType::NONE);
    EXPECT_EQ(std::get<0>(weapon), 1001);
    EXPECT_TRUE(Powerup::failed(std::get<1>(weapon)));
}

TEST(SerializerResultCode, AnEmptyReplyNeverReadsAsSuccess) {
    // Replies whose code leads and replies whose code follows other fields alike.
    EXPECT_EQ(std::get<0>(readFrom(loginResp, {}, ERR_SUCCESS, User{}, "")), ERR_UNKNOWN);
    EXPECT_EQ(std::get<0>(readFrom(kickTeammateResp, {}, ERR_SUCCESS)), ERR_UNKNOWN);
    EXPECT_EQ(std::get<0>(readFrom(matchmakeInvite, {}, ERR_SUCCESS, 0, "", 0, 0, MatchmakeKey{})), ERR_UNKNOWN);
    // The single byte is the resource type, which leaves nothing for the code at index 1.
    EXPECT_EQ(std::get<1>(readFrom(buyResourceResp, {0x02}, RewardType::NONE, ERR_SUCCESS, Rewards{})), ERR_UNKNOWN);
    // A complete card with no byte after it, so the trailing code is what is missing.
    EXPECT_EQ(
        std::get<1>(readFrom(removeCooldownResp, recordBytes(card, testing_records::card(1)), Card{}, ERR_SUCCESS)),
        ERR_UNKNOWN);
}

}  // namespace
