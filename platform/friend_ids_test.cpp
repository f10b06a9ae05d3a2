/*
 * Checks the id parser against a table of texts, then the list form together with its log.
 */
#include "platform/friend_ids.hpp"

#include <gtest/gtest.h>

#include "platform/testing/captured_log.hpp"

namespace {

// An empty id means that the text must be rejected.
struct ParseCase {
    std::string text;
    std::optional<std::uint64_t> id;
};

TEST(FriendIds, OnlyPlainDecimalNumbersWithin64BitsParse) {
    // The 20-digit rows sit on either side of the limit: 2^64 - 1 parses and one more does not. In
    // the last row the explicit length of 2 keeps the NUL byte in the string.
    const ParseCase cases[] = {
        {"10", 10},
        {"0", 0},
        {"007", 7},
        {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"12x", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::parseFriendId(c.text), c.id) << '"' << c.text << '"';
}

TEST(FriendIds, ListKeepsOrderAndLogsWhatItSkips) {
    platform::testing::CapturedLog log;
    EXPECT_EQ(platform::parseFriendIds({"10", "x", "", "20"}), (std::vector<std::uint64_t>{10, 20}));
    EXPECT_TRUE(log.contains("error Skipping friend id \"x\""));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
