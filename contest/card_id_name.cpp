#include "contest/card_id_name.hpp"

#include <charconv>

std::string cardIdName(std::uint32_t cardId) { return std::to_string(cardId); }

std::optional<std::int32_t> cardIdFromName(std::string_view name) {
    std::uint32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    if (name.empty() || error != std::errc{} || stop != end) return std::nullopt;
    // The sets handed on hold signed ids; the bits stay those of the card's id.
    return static_cast<std::int32_t>(id);
}
