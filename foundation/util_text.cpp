/*
 * Formats amounts, scores and names for display and reduces typed names to identifiers. The amount
 * and score helpers add separators, signs and units to text from vtos or getFloatWPrecision, which
 * both write in the classic locale. Case changes go through one ASCII-only helper, which the lot
 * names and clean_lower build on.
 */
#include "foundation/util_text.hpp"

#include <iomanip>
#include <string_view>

#include "foundation/regex.hpp"

namespace Util {

namespace {

// ASCII upper and lower case differ in one bit.
std::string flip_case_between(const std::string& text, char first, char last) {
    std::string out = text;
    for (char& c : out)
        if (c >= first && c <= last) c = static_cast<char>(c ^ 0x20);
    return out;
}

// A fixed ASCII set, independent of the locale.
bool is_white_space(char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; }

}  // namespace

std::string getFormattedAmtStr(int n) {
    const std::string s = vtos(n);
    // Returning here also guarantees at least four digits below, so length - 3 cannot wrap round.
    if (n < 1000) return s;
    const std::size_t length = s.size();
    // For 12345 the tail is 5, so middle is the 2 characters "12" and low is "345". From six
    // digits on the tail is 6 and middle has three digits: 1234567890 splits into "1234", "567"
    // and "890".
    const std::size_t tail = std::min<std::size_t>(6, length);
    const std::string low = s.substr(length - 3);
    const std::string middle = s.substr(length - tail, tail - 3);
    if (n < 1000000) return middle + "," + low;
    return s.substr(0, length - 6) + "," + middle + "," + low;
}

std::string getAmountStr(int n) { return "$" + vtos(n); }

std::string getFloatWPrecision(float v, int digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(digits) << v;
    return out.str();
}

std::string getPointsStr(float v) { return getFloatWPrecision(v, 1) + " FP"; }

std::string getBoostStr(float v) { return getFloatWPrecision(v, 1) + "x"; }

std::string toupper(const std::string& text) { return flip_case_between(text, 'a', 'z'); }

std::string tolower(const std::string& text) { return flip_case_between(text, 'A', 'Z'); }

std::string getLotDisplayName(const std::string& first, const std::string& last) {
    if (first.empty()) return toupper(last);
    return toupper(first.substr(0, 1) + ". " + last);
}

std::string clean_lower(const std::string& text) {
    struct replacement {
        skl::regex pattern;
        const char* with;
    };
    // Compiled once per thread: a pattern's matching context must not be shared.
    thread_local replacement steps[] = {
        {skl::regex("[[:space:]]"), "_"},
        {skl::regex("\\-"), "_"},
        {skl::regex("[^_a-z0-9]"), ""},
    };
    // Lower case comes first, because the last pattern would delete capitals. Trailing white space
    // goes before the patterns, or it would end up as "_".
    std::string cleaned = tolower(text);
    while (!cleaned.empty() && is_white_space(cleaned.back())) cleaned.pop_back();
    // The order matters: the last pattern deletes whatever is outside the set, so spaces and
    // dashes must already be "_". "Big-Team 2 " becomes "big-team 2", then "big-team_2", then
    // "big_team_2".
    for (replacement& step : steps) skl::regex_replace(cleaned, step.pattern, step.with);
    return cleaned;
}

}  // namespace Util
