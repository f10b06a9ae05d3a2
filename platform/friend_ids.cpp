/*
 * Turns decimal texts into 64-bit friend ids, singly or as a list that drops what does not parse.
 */
#include "platform/friend_ids.hpp"

#include <charconv>

#include "foundation/log.hpp"

namespace platform {

std::optional<std::uint64_t> parseFriendId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, id);
    // from_chars stops at the first non-digit without an error: "12x" gives 12 with stop at the x,
    // and only the comparison with end rejects it.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return id;
}

std::vector<std::uint64_t> parseFriendIds(const std::vector<std::string>& texts) {
    std::vector<std::uint64_t> ids;
    ids.reserve(texts.size());
    for (const auto& text : texts) {
        if (auto id = parseFriendId(text)) {
            ids.push_back(*id);
        } else {
            gameLog().error("Skipping friend id \"{}\": not a decimal number", text);
        }
    }
    return ids;
}

}  // namespace platform
