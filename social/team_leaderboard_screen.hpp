#pragma once

#include "ui/placeholder_screen.hpp"

// The squad leaderboard, for now a placeholder that already asks for the standings around the
// user's squad (42).
class TeamLeaderboardScreen : public SimplePlaceholder<TeamLeaderboardScreen> {
public:
    static constexpr std::string_view kName = "TeamLeaderboardScreen";
    static constexpr Invites kInvites = Invites::Offered;

    static void writeStartRequest(torvinet::packet& request);
};
