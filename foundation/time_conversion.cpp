#include "foundation/time_conversion.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

struct Phrase {
    std::uint64_t upTo;
    // 0 for a fixed phrase; otherwise the phrase is seconds / unit followed by the text.
    std::uint64_t unit;
    const char* text;
};

constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kDay = 86400;
constexpr std::uint64_t kMonth = 30 * kDay;
constexpr std::uint64_t kYear = 365 * kDay;

constexpr Phrase kPhrases[] = {
    {1, 0, "ONE SECOND "},
    {kMinute - 1, 1, " SECONDS "},
    {2 * kMinute - 1, 0, "A MINUTE "},
    {59 * kMinute - 1, kMinute, " MINUTES "},
    {2 * kHour - 1, 0, "AN HOUR "},
    {2 * kDay - 1, kHour, " HOURS "},
    {kMonth - 1, kDay, " DAYS "},
    {2 * kMonth - 1, 0, "ONE MONTH "},
    {kYear - 1, kMonth, " MONTHS "},
    {2 * kYear - 1, 0, "ONE YEAR "},
    {std::numeric_limits<std::uint64_t>::max(), kYear, " YEARS "},
};

}  // namespace

std::string TimeConversion::relTimeStr(std::int64_t seconds, bool withSuffix) {
    if (seconds == 0) return "NOW";
    // Negating in unsigned arithmetic keeps the most negative value in range.
    const std::uint64_t a = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const char* suffix = !withSuffix ? "" : seconds > 0 ? "LEFT" : "AGO";
    // The last row reaches the largest value, so a row is always found.
    const Phrase& phrase = *std::find_if(std::begin(kPhrases), std::end(kPhrases), [&](const Phrase& p) { return a <= p.upTo; });
    const std::string text = phrase.unit == 0 ? phrase.text : std::to_string(a / phrase.unit) + phrase.text;
    return text + suffix;
}
