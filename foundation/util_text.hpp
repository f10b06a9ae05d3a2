#pragma once

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

namespace Util {

// The text a default-formatted stream writes, except that one-byte integers and enumerations
// come out as numbers. The classic locale keeps digits ungrouped on any machine.
template <typename T>
std::string vtos(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return vtos(+static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        // Integers skip the stream, which costs more than the digits: to_chars writes what the
        // classic locale would, and `+` makes one-byte integers and bools numbers.
        char digits[24];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, +value).ptr);
    } else {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    }
}

// Decimal with "," before the last three and the last six digits only: 1234567890 gives
// 1234,567,890. Numbers below 1000, negatives included, stay as they are.
std::string getFormattedAmtStr(int n);
std::string getAmountStr(int n);

std::string getFloatWPrecision(float v, int digits);
std::string getPointsStr(float v);
std::string getBoostStr(float v);

// Only the ASCII letters change, whatever the locale.
std::string toupper(const std::string& text);
std::string tolower(const std::string& text);

// "A. LEE" for ann lee; just the last name when there is no first name.
std::string getLotDisplayName(const std::string& first, const std::string& last);

// A typed name made into an identifier of "_", a-z and 0-9: white space and "-" become "_",
// anything else outside that set goes, trailing white space first.
std::string clean_lower(const std::string& text);

}  // namespace Util

using Util::vtos;
