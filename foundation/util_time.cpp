/*
 * Turns durations, the local day and "year-month-day" text into display strings. The functions for
 * the current day go through localNow, which reads the engine's clock, so an installed test clock
 * governs them. Those taking text go through parseDate, which keeps whatever it read before a
 * mismatch; callers either check complete or work with the partial fields. The weekday in
 * shortDate comes from plain day arithmetic, with no time zone involved.
 */
#include "foundation/util_time.hpp"

#include <fmt/format.h>

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/clock.hpp"
#include "foundation/util_text.hpp"

namespace Util {

namespace {

// Indexed from Sunday = 0, the numbering that civilFromDays produces.
constexpr const char* kWeekdays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Pads to at least two characters; a longer number is written in full.
std::string twoDigits(long long v) {
    std::ostringstream out;
    out << std::setw(2) << std::setfill('0') << v;
    return out.str();
}

// The fields of a cleared calendar record, as the C library's date parsing leaves them.
struct DateFields {
    int yearsSince1900 = 0;
    int month0 = 0;
    int day = 0;
    // All three fields were read.
    bool complete = false;
};

// Blanks, then at most maxDigits digits (no more once another would pass max), within [min, max].
bool readNumber(const char*& at, int min, int max, int maxDigits, int& value) {
    while (*at == ' ' || (*at >= '\t' && *at <= '\r')) ++at;
    // A sign is not a digit, so signed numbers are refused here.
    if (*at < '0' || *at > '9') return false;
    value = 0;
    // The loop reads on only while another digit could still fit. With max 12, "2" ends the number
    // at once because 20 > 12, whereas "1" lets a second digit in.
    int digits = 0;
    do {
        value = value * 10 + (*at++ - '0');
    } while (++digits < maxDigits && value * 10 <= max && *at >= '0' && *at <= '9');
    // The loop tests value * 10 and not the finished number, so with max 12 the text "13" is read
    // whole and refused here.
    return value >= min && value <= max;
}

// "%Y-%m-%d": each field is stored as soon as it is read, and reading stops at the first mismatch.
DateFields parseDate(const std::string& date) {
    DateFields fields;
    const char* at = date.c_str();
    int value = 0;
    if (!readNumber(at, 0, 9999, 4, value)) return fields;
    fields.yearsSince1900 = value - 1900;
    // The test order matters: at the end of the text the pointer has just moved past the
    // terminator, and || keeps readNumber from reading there.
    if (*at++ != '-' || !readNumber(at, 1, 12, 2, value)) return fields;
    fields.month0 = value - 1;
    if (*at++ != '-' || !readNumber(at, 1, 31, 2, value)) return fields;
    fields.day = value;
    fields.complete = true;
    return fields;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    year -= month <= 2;
    // Division truncates towards zero, so negative years are shifted to round down: year -1 gives
    // -400 / 400 = -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Days since 1 March; the 153 / 5 factor reproduces the 31 and 30 day pattern of the months. 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146,097 days. For 1970-01-01 the era is 4 and dayOfEra 135,080, so
    // 584,388 + 135,080 - 719,468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDay {
    int month0;
    int day;
    int weekday;
};

// The inverse of daysFromCivil, without the year. Day 0 gives era 4, dayOfEra 135,080, yearOfEra
// 369 and dayOfYear 306, hence mp 10 and 1 January.
CivilDay civilFromDays(long long days) {
    const long long shifted = days + 719468;
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // count as the next year.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March = 0, so 10 and 11 are January and February of the following calendar year.
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // 1970-01-01 was a Thursday.
    const int weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return {month - 1, day, weekday};
}

std::tm localNow() {
    const std::int64_t millis = engine::Clock::wallMillis();
    // Rounds down for times before 1970 as well: -1 ms belongs to second -1, where plain division
    // would give 0.
    const auto now = static_cast<std::time_t>(millis / 1000 - (millis % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string secs_to_str(long long seconds) {
    // Below an hour there is no hour part: 3599 gives "59:59", 3600 gives "1:00:00" and 3725 gives
    // "1:02:05".
    if (seconds < 3600) return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
    return vtos(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string localDate() {
    const std::tm local = localNow();
    // tm counts years from 1900 and months from 0.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool isWeekend() {
    const int weekday = localNow().tm_wday;
    return weekday == 0 || weekday == 6;
}

std::string shortDate(const std::string& date) {
    // The complete flag is not consulted. "2023-02-30" gives "THURSDAY, MARCH 2", and "2024-05"
    // leaves the day at 0, which gives "TUESDAY, APRIL 30".
    const DateFields fields = parseDate(date);
    // Day 0 and days past the month's end roll over, as the calendar conversion does.
    const CivilDay day = civilFromDays(daysFromCivil(1900LL + fields.yearsSince1900, fields.month0 + 1, 1) + fields.day - 1);
    return fmt::format("{}, {} {}", kWeekdays[day.weekday], kMonths[day.month0], day.day);
}

std::string monthDayDate(const std::string& date) {
    const DateFields fields = parseDate(date);
    // Text that does not parse is handed back as it came. Text after a full date is ignored:
    // "2024-03-05 18:00" gives "MARCH 5".
    if (!fields.complete) return date;
    return fmt::format("{} {}", kMonths[fields.month0], fields.day);
}

// Checks field ranges only, not month lengths, so "2023-02-30" counts as a date.
bool startsWithDate(const std::string& date) { return parseDate(date).complete; }

std::string shorterDate(const std::string& date) {
    const DateFields fields = parseDate(date);
    // Numbers are not padded, so "2024-03-05" gives "3/5". Fields that were not read keep their
    // zeros, so text without a date gives "1/0".
    return vtos(fields.month0 + 1) + "/" + vtos(fields.day);
}

}  // namespace Util
