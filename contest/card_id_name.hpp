#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Slots and card widgets carry their card's id as decimal text in their node name.
std::string cardIdName(std::uint32_t cardId);
// The id a name carries; nothing for an empty name or one that is not a whole decimal number
// of a card id's range.
std::optional<std::int32_t> cardIdFromName(std::string_view name);
