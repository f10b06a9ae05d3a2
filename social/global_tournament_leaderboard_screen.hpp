#pragma once

#include <string>

#include "social/tournament_board.hpp"

// The standings of the last completed tournament, the third page of the leaderboards: it asks
// which tournament that is, then for its standings. Main thread only.
class GlobalTournamentLeaderboardScreen : public TournamentBoard {
public:
    static GlobalTournamentLeaderboardScreen* create();

    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

    // The end-date line under the title; an empty date adds none.
    void setTitle(const std::string& date);

protected:
    ~GlobalTournamentLeaderboardScreen() override = default;
};
