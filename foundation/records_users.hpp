#pragma once

#include <cstdint>
#include <string>

// Team id 0 means no team.
struct Team {
    std::int32_t id = 0;
    std::int32_t crest = 0;
    std::string name;
    std::int32_t memberCount = 0;
};

struct User {
    std::int32_t id = 0;
    std::string name;
    std::int32_t avatar = 0;
    Team team;
    std::uint8_t flag = 0;
    // 1 or more may delete chat messages; 2 or more may also mute users.
    std::int32_t moderatorLevel = 0;
};

// One row of a leaderboard, a team's member list, a friend list or a profile.
struct LineEntry {
    // What boards rank rows by, highest first.
    std::int32_t score = 0;
    std::int32_t amount = 0;
    std::int32_t avatar = 0;
    std::int32_t userId = 0;
    std::string name;
    std::uint8_t online = 0;
    std::int32_t number = 0;
    std::string secondName;
};
