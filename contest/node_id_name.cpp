/*
 * Parses the whole name strictly as decimal, so "12x", "+5", " 5" and "2147483648" all give
 * nothing.
 */
#include "contest/node_id_name.hpp"

#include <charconv>

std::optional<std::int32_t> idFromNodeName(std::string_view name) {
    std::int32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    if (name.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return id;
}
