/*
 * Checks the text forms and date parsing of the Util time functions against tables of input and
 * expected result. Each row of the date table goes through three functions at once, so it shows
 * what one input gives as a long date, a short date and a verdict on whether it was whole. The
 * last test alone depends on the current time: its fixture installs a manual clock, and its
 * expectations leave room for the time zone of the machine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "foundation/util_time.hpp"

namespace {

// Negative input is split by division that truncates toward zero, and the sign counts toward the
// two-character width: -65 gives -1 minutes and -5 seconds, hence "-1:-5", and -5 gives "00:-5".
TEST(UtilTime, CountdownTexts) {
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"},       {59, "00:59"},       {60, "01:00"},       {3599, "59:59"},
        {3600, "1:00:00"},  {36000, "10:00:00"}, {90061, "25:01:01"}, {-5, "00:-5"},
        {-65, "-1:-5"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Util::secs_to_str(seconds), text) << seconds;
}

// One input with its expected results. The two texts can differ for the same date: shortDate
// normalises through the calendar, while shorterDate prints the fields as read, so "2017-02-31" is
// MARCH 3 in one and 2/31 in the other.
struct DateCase {
    const char* date;
    const char* shortDate;
    const char* shorterDate;
    // A whole date was read.
    bool whole;
};

class Dates : public testing::TestWithParam<DateCase> {};

TEST_P(Dates, ReadLikeTheCalendarParser) {
    EXPECT_EQ(Util::shortDate(GetParam().date), GetParam().shortDate);
    EXPECT_EQ(Util::shorterDate(GetParam().date), GetParam().shorterDate);
    EXPECT_EQ(Util::startsWithDate(GetParam().date), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Dates,
    testing::Values(DateCase{"2017-03-05", "SUNDAY, MARCH 5", "3/5", true}, DateCase{"2017-12-25", "MONDAY, DECEMBER 25", "12/25", true},
                    DateCase{"2017-3-5", "SUNDAY, MARCH 5", "3/5", true}, DateCase{" 2017- 3- 5", "SUNDAY, MARCH 5", "3/5", true},
                    DateCase{"2000-02-29", "TUESDAY, FEBRUARY 29", "2/29", true},
                    // Days past the month's end roll over; unread fields stay 0 (day 0 is the
                    // last day of the month before).
                    DateCase{"2017-02-31", "FRIDAY, MARCH 3", "2/31", true}, DateCase{"2017-03", "TUESDAY, FEBRUARY 28", "3/0", false},
                    DateCase{"2017-13-01", "SATURDAY, DECEMBER 31", "1/0", false}, DateCase{"garbage", "SUNDAY, DECEMBER 31", "1/0", false},
                    DateCase{"", "SUNDAY, DECEMBER 31", "1/0", false}, DateCase{"12345-01-01", "SATURDAY, DECEMBER 31", "1/0", false}));

TEST(UtilTime, MonthDayDateReadsOnlyAWholeDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"2017-03-05", "MARCH 5"},  {"2017-12-25", "DECEMBER 25"}, {"2017-1-9", "JANUARY 9"},
        // Not normalised: the fields are shown as read.
        {"2017-02-31", "FEBRUARY 31"},
        {"2017-03", "2017-03"},     {"2017-13-01", "2017-13-01"},  {"garbage", "garbage"}, {"", ""},
    };
    for (const auto& [date, text] : cases) EXPECT_EQ(Util::monthDayDate(date), text) << date;
}

class WallClock : public testing::Test {
protected:
    void SetUp() override { engine::Clock::install(clock); }
    // Takes the manual clock out again, so that later tests in the same process do not run on it.
    void TearDown() override { engine::Clock::install(nullptr); }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

// Noon UTC, so that every time zone from -12 to +14 hours stays within a day either side.
constexpr double kSaturdayNoonUtc = 1488628800;   // 2017-03-04 12:00 UTC
constexpr double kWednesdayNoonUtc = 1488974400;  // 2017-03-08 12:00 UTC

// At +14 hours Saturday noon UTC is already Sunday 02:00, and at -12 it is Saturday 00:00, so the
// weekend answer holds in every zone though the date may be either of two. Wednesday noon likewise
// reaches Thursday at the latest.
TEST_F(WallClock, LocalDateAndWeekendFollowTheGameClock) {
    clock->setWallSeconds(kSaturdayNoonUtc);
    EXPECT_THAT(Util::localDate(), testing::AnyOf("2017-03-04", "2017-03-05"));
    EXPECT_TRUE(Util::isWeekend());
    clock->setWallSeconds(kWednesdayNoonUtc);
    EXPECT_THAT(Util::localDate(), testing::AnyOf("2017-03-08", "2017-03-09"));
    EXPECT_FALSE(Util::isWeekend());
}

}  // namespace
