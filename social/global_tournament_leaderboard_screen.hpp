#pragma once

#include "ui/placeholder_screen.hpp"

// The leaderboard of the last completed tournament, for now a placeholder that already asks
// which tournament that is (90).
class GlobalTournamentLeaderboardScreen : public SimplePlaceholder<GlobalTournamentLeaderboardScreen> {
public:
    static constexpr std::string_view kName = "GlobalTournamentLeaderboardScreen";
    static constexpr Invites kInvites = Invites::Offered;

    static void writeStartRequest(torvinet::packet& request);
};
