#pragma once

#include "social/line_leaderboard.hpp"

// Players by trophies, around the user or the top 25. A row opens a small menu that leads to
// that player's profile. Main thread only.
class GlobalLeaderboardScreen : public LineLeaderboard {
public:
    static GlobalLeaderboardScreen* create();
    bool init() override;

    engine::Layer* getMenuLayer() const { return menuLayer; }

protected:
    void drawOwnBar(engine::Node& content, const LineEntry* own) override;
    void addRow(engine::Node& list, const LineEntry& entry, float bottom) override;
    ~GlobalLeaderboardScreen() override = default;

private:
    void addBarItems(engine::Node& bar, const LineEntry& entry, bool ownBar);
    void openUserMenu(const engine::Node& row, const LineEntry& entry);

    engine::Layer* menuLayer = nullptr;
};
