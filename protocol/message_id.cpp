/*
 * Builds a name table with a slot for every possible byte, so no lookup can run out of range. An
 * empty slot, such as 64, yields the name of ID_UNKNOWN.
 */
#include "protocol/message_id.hpp"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 256> kMessageIDNames = [] {
    std::array<std::string_view, 256> names{};
#define VANTRY_MESSAGE_ID_NAME(name, value) names[value] = #name;
    VANTRY_MESSAGE_IDS(VANTRY_MESSAGE_ID_NAME)
#undef VANTRY_MESSAGE_ID_NAME
    return names;
}();

}  // namespace

std::string getMessageIDStr(std::uint8_t id) {
    const std::string_view name = kMessageIDNames[id];
    return std::string(name.empty() ? kMessageIDNames[ID_UNKNOWN] : name);
}
