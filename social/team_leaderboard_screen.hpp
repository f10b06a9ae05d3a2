#pragma once

#include "social/line_leaderboard.hpp"

// Squads by trophies, around the user's squad or the top 25; a user without a squad is asked to
// join one above the list. Main thread only.
class TeamLeaderboardScreen : public LineLeaderboard {
public:
    static TeamLeaderboardScreen* create();
    bool init() override;

protected:
    void drawOwnBar(engine::Node& content, const LineEntry* own) override;
    void addRow(engine::Node& list, const LineEntry& entry, float bottom) override;
    ~TeamLeaderboardScreen() override = default;

private:
    void addBarItems(engine::Node& bar, const LineEntry& entry, bool ownBar);
};
