/*
 * Checks the wording of relative times on both sides of each point where the phrase changes, for
 * both signs and for the extreme 64-bit values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/time_conversion.hpp"

namespace {

struct RelTimeCase {
    std::int64_t seconds;
    const char* withSuffix;
};

class RelTime : public testing::TestWithParam<RelTimeCase> {};

// Runs once for each value listed below, always with the suffix; the form without it has its own
// test.
TEST_P(RelTime, PhraseAtTheBounds) { EXPECT_EQ(TimeConversion::relTimeStr(GetParam().seconds, true), GetParam().withSuffix); }

// Most values come in pairs around a limit: 3539 / 60 gives 58 minutes, and 3540 is already "AN
// HOUR". A month is 30 days and a year 365, so 31535999 seconds still read as 12 months. The
// minimum has no positive counterpart in 64 bits, yet must give the same number of years as the
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RelTime,
    testing::Values(RelTimeCase{0, "NOW"}, RelTimeCase{1, "ONE SECOND LEFT"}, RelTimeCase{-1, "ONE SECOND AGO"},
                    RelTimeCase{2, "2 SECONDS LEFT"}, RelTimeCase{59, "59 SECONDS LEFT"}, RelTimeCase{60, "A MINUTE LEFT"},
                    RelTimeCase{119, "A MINUTE LEFT"}, RelTimeCase{120, "2 MINUTES LEFT"}, RelTimeCase{3539, "58 MINUTES LEFT"},
                    RelTimeCase{3540, "AN HOUR LEFT"}, RelTimeCase{7199, "AN HOUR LEFT"}, RelTimeCase{7200, "2 HOURS LEFT"},
                    RelTimeCase{172799, "47 HOURS LEFT"}, RelTimeCase{172800, "2 DAYS LEFT"},
                    RelTimeCase{2591999, "29 DAYS LEFT"}, RelTimeCase{2592000, "ONE MONTH LEFT"},
                    RelTimeCase{5183999, "ONE MONTH LEFT"}, RelTimeCase{5184000, "2 MONTHS LEFT"},
                    RelTimeCase{31535999, "12 MONTHS LEFT"}, RelTimeCase{31536000, "ONE YEAR LEFT"},
                    RelTimeCase{63071999, "ONE YEAR LEFT"}, RelTimeCase{63072000, "2 YEARS LEFT"},
                    RelTimeCase{-7200, "2 HOURS AGO"},
                    RelTimeCase{std::numeric_limits<std::int64_t>::max(), "292471208677 YEARS LEFT"},
                    RelTimeCase{std::numeric_limits<std::int64_t>::min(), "292471208677 YEARS AGO"}));

// -90 falls in the 60 to 119 range, and 300 / 60 gives 5. Zero has no trailing blank.
TEST(RelTimeWithoutSuffix, KeepsTheTrailingBlank) {
    EXPECT_EQ(TimeConversion::relTimeStr(-90, false), "A MINUTE ");
    EXPECT_EQ(TimeConversion::relTimeStr(300, false), "5 MINUTES ");
    EXPECT_EQ(TimeConversion::relTimeStr(0, false), "NOW");
}

}  // namespace
