#pragma once

#include <cstdint>

#include "foundation/constants_enums.hpp"
#include "foundation/records_games.hpp"
#include "ui/placeholder_screen.hpp"

// Stand-in, keeping what it was given: the screen after a contest's draft. The pick game sets
// the bonus fields right after create, then hands over through setGame; the auction calls
// setResults.
class Results : public PlaceholderScreen {
public:
    static Results* create(Sport sport);

    using NetworkedLayer::init;
    bool init(Sport gameSport);

    void setGame(const Game& finished);
    void setResults(const Game& finished);

    Sport sport{};
    Game game;
    UserRank level{};
    bool bonusEligible = false;
    std::int32_t bonusWins = 0;
};
