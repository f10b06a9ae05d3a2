#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/constants_enums.hpp"  // PowerupResp lives with the records that test it

// The result code of most replies. Unscoped because the enumerators carry their own prefix.
// The server also sends values without a name (9: the deck is full, in the offer claim reply).
enum ErrorCode : std::uint8_t {
    ERR_SUCCESS = 0,
    ERR_UNKNOWN = 1,
    ERR_ERROR = 2,
    ERR_INVALID = 3,
    ERR_ALREADY = 4,
    ERR_UNAVAILABLE = 5,
    ERR_NOT_FOUND = 6,
    ERR_INSUFFICIENT = 7,
    ERR_DENIED = 8,
};

inline constexpr std::array<std::string_view, 9> kErrorCodeNames = {
    "ERR_SUCCESS",     "ERR_UNKNOWN",   "ERR_ERROR",        "ERR_INVALID", "ERR_ALREADY",
    "ERR_UNAVAILABLE", "ERR_NOT_FOUND", "ERR_INSUFFICIENT", "ERR_DENIED",
};

// The code's name, or its number when it has none, for "Error! Code " log lines.
std::string errorCodeName(ErrorCode code);

// Answer to a bid: anything but ACCEPTED is a refusal.
enum class BidRespCode : std::uint8_t { ACCEPTED = 0 };

// Pushed by the server in message 52; a 32-bit field on the wire.
enum class NotificationType : std::int32_t { MEMBER_ONLINE = 1, MEMBER_OFFLINE = 2, CHAT = 3 };
