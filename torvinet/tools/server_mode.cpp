/*
 * Translates between mode names as typed on a command line and server_mode values. Parsing and
 * listing walk the same table, so the names shown in a usage text are the names that parse.
 */
#include "torvinet/tools/server_mode.hpp"

#include <array>
#include <utility>

namespace torvinet::tools {

namespace {

// The row count is written out and must grow with the table. A count larger than the rows would
// leave an empty name that parses as echo.
constexpr std::array<std::pair<std::string_view, server_mode>, 10> kModes{{
    {"echo", server_mode::echo},
    {"wrong-version", server_mode::wrong_version},
    {"two-byte-version", server_mode::two_byte_version},
    {"empty-key", server_mode::empty_key},
    {"app-before-key", server_mode::app_before_key},
    {"ff-prefix", server_mode::ff_prefix},
    {"huge-length", server_mode::huge_length},
    {"drop-mid-frame", server_mode::drop_mid_frame},
    {"byte-per-write", server_mode::byte_per_write},
    {"silence", server_mode::silence},
}};

}  // namespace

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<server_mode> parse_server_mode(std::string_view name) {
    for (const auto& [text, mode] : kModes) {
        if (text == name) return mode;
    }
    return std::nullopt;
}

std::string server_mode_names() {
    std::string names;
    for (const auto& [text, mode] : kModes) {
        if (!names.empty()) names += ", ";
        names += text;
    }
    return names;
}

}  // namespace torvinet::tools
