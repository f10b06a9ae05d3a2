#pragma once

#include <array>
#include <cstdint>

#include "ui/tab_bar.hpp"

// NONE shows no tab pressed.
enum class ResultsMenuBarPage : std::int32_t { NONE = 0, TOP_PLAYERS = 1, TOP_SQUADS = 2, TOURNAMENT = 3 };

// The leaderboard screens' tabs: players, squads and the last tournament.
class ResultsMenuBar : public TabBarOf<ResultsMenuBar, ResultsMenuBarPage> {
public:
    static const std::array<Tab, 3> kTabs;
};
