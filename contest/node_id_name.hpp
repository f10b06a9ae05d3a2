#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A lot card or a user panel carries its lot's or user's id as decimal text in its node name.
// Nothing for an empty name (no lot shown) or one that is not a whole signed 32-bit number.
std::optional<std::int32_t> idFromNodeName(std::string_view name);
