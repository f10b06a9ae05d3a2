#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/error_code.hpp"

// One chat message.
struct ChatMsg {
    std::int32_t senderId = 0;
    std::string senderName;
    // Shown small and grey beside the name.
    std::string senderDetail;
    std::int64_t time = 0;
    // Empty once a moderator has removed it.
    std::string text;
    std::int32_t messageId = 0;
    // 0: no avatar shown.
    std::int32_t avatar = 0;
    // 1 and 2 colour the sender's name.
    std::int32_t senderLevel = 0;
};

// Pushed at any time: a team member came on line or went off line, or new chat messages.
struct Notification {
    NotificationType type{};
    // The member's user id for the on-line and off-line types.
    std::int32_t value = 0;
};

// A platform game-centre identity; the game-centre messages carry it but this client never sends them.
struct GameCenterData {
    std::string text1;
    std::vector<std::uint8_t> bytes1;
    std::vector<std::uint8_t> bytes2;
    std::int64_t time = 0;
    // Empty: no identity, and nothing else travels.
    std::string text2;
    std::string text3;
};

// Moderator dashboard figures; only the server fills them.
struct DurationStats {
    std::array<std::int64_t, 5> values{};
};
struct NetworkStats {
    std::array<std::int64_t, 5> values{};
};

using DurationStatsMap = std::map<std::string, DurationStats>;
using NetworkStatsMap = std::map<std::string, NetworkStats>;
