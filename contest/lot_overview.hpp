#pragma once

#include <vector>

#include "foundation/records_games.hpp"

// The game's lots in the order the intro presents them: the best tier first, then by last name
// and first name in byte order.
std::vector<const Lot*> lotOverviewOrder(const Game& game);
