#pragma once

#include <string>

namespace Util {

// "mm:ss" below an hour, "h:mm:ss" from an hour on: 90061 gives 25:01:01.
std::string secs_to_str(long long seconds);

// Today in the device's time zone, "%Y-%m-%d", by the game's wall clock.
std::string localDate();
bool isWeekend();

// From a "%Y-%m-%d" date: "SUNDAY, MARCH 5" (English names on any machine) and "3/5".
// A date that does not parse keeps 0 in every field not read.
std::string shortDate(const std::string& date);
std::string shorterDate(const std::string& date);
// "MARCH 5"; a date that does not parse as a whole is given back as it is.
std::string monthDayDate(const std::string& date);
// True when the text begins with a whole "%Y-%m-%d" date that these two can read.
bool startsWithDate(const std::string& date);

}  // namespace Util
