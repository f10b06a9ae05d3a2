/*
 * Parses, prints and compares three-part versions. from_string works on its own view of the text:
 * takeNumber and takeDot drop what they matched from the front, so the calls must follow the order
 * of the format.
 */
#include "foundation/semver.hpp"

#include <limits>
#include <optional>
#include <tuple>

namespace {

// Reads one run of decimal digits at the front of text and drops it from text.
std::optional<std::uint16_t> takeNumber(std::string_view& text) {
    std::size_t digits = 0;
    std::uint32_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
        // Checked after each digit, so value is at most 65535 before the next step, and 65535 * 10
        // + 9 = 655359 cannot overflow 32 bits.
        if (value > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<std::uint16_t>(value);
}

bool takeDot(std::string_view& text) {
    if (text.empty() || text.front() != '.') return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string SemVer::to_string() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

bool SemVer::operator<(const SemVer& other) const {
    // Tuples compare from the left, so 3.0.9 is less than 3.1.0: patch counts only when major and
    // minor are equal.
    return std::tie(major, minor, patch) < std::tie(other.major, other.minor, other.patch);
}

bool SemVer::operator==(const SemVer& other) const {
    return std::tie(major, minor, patch) == std::tie(other.major, other.minor, other.patch);
}

SemVer SemVer::from_string(std::string_view text) {
    const auto major = takeNumber(text);
    if (!major || !takeDot(text)) return {};
    const auto minor = takeNumber(text);
    if (!minor || !takeDot(text)) return {};
    const auto patch = takeNumber(text);
    if (!patch || !text.empty()) return {};
    return {*major, *minor, *patch};
}
