#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A friend id as the Java side sends it: decimal digits only, within 64 bits.
std::optional<std::uint64_t> parseFriendId(std::string_view text);

// The ids that parse, in order; each one that does not is logged and left out.
std::vector<std::uint64_t> parseFriendIds(const std::vector<std::string>& texts);

}  // namespace platform
