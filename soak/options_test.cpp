/*
 * Runs parseOptions on whole argument lists: first those it must accept, then a table of those it
 * must refuse with a message.
 */
#include "soak/options.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(Options, ReadsEveryOptionInAnyOrderWithDefaults) {
    std::string error;
    const auto defaults = parseOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->clients, 50);
    EXPECT_EQ(defaults->seconds, 20);
    EXPECT_FALSE(defaults->seedGiven);

    // The seed is 2^64 - 1, the largest its type holds, and the options come in the reverse of the
    // order usage() shows.
    const std::vector<std::string> args = {"--seed", "18446744073709551615", "--seconds", "600", "--clients", "200"};
    const auto given = parseOptions(args, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->clients, 200);
    EXPECT_EQ(given->seconds, 600);
    EXPECT_TRUE(given->seedGiven);
    EXPECT_EQ(given->seed, 18446744073709551615ULL);
}

TEST(Options, RefusesWhatItCannotRun) {
    // Ranges are tried one step outside their limits, such as 0 and 501 clients, and the seed one
    // above its largest value.
    const std::vector<std::vector<std::string>> refused = {
        {"--clients"},
        {"--clients", "0"},
        {"--clients", "501"},
        {"--clients", "12x"},
        {"--clients", "-5"},
        {"--seconds", "4"},
        {"--seconds", "3601"},
        {"--seconds", ""},
        {"--seed", "18446744073709551616"},
        {"--seed", "-1"},
        {"--speed", "3"},
        {"50"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args.front());
        // Fresh for each case, so a message from an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(parseOptions(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace soak
