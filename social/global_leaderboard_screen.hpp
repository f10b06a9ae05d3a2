#pragma once

#include "ui/placeholder_screen.hpp"

// The player leaderboard, for now a placeholder that already asks for the standings around
// the user (41).
class GlobalLeaderboardScreen : public SimplePlaceholder<GlobalLeaderboardScreen> {
public:
    static constexpr std::string_view kName = "GlobalLeaderboardScreen";
    static constexpr Invites kInvites = Invites::Offered;

    static void writeStartRequest(torvinet::packet& request);
};
