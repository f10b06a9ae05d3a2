#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_contest.hpp"

// Per challenge level: the winning lineups the user has set (lineup screen).
using LevelWins = std::map<UserRank, std::int32_t>;

// Per challenge level: the user's number of games in one event.
using LevelGames = std::map<UserRank, std::uint16_t>;

// An athlete's recent games for the performance chart: the lot id and the games in server order.
using LotChart = std::pair<std::int32_t, std::vector<Performance>>;

// The recent games of every athlete of an offline pick game, by lot id.
using LotPerformances = std::map<std::int32_t, std::vector<Performance>>;
