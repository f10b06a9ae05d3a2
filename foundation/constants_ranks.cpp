/*
 * Defines the tables by user rank, the maps from plain columns that run from ROOKIE to GOAT. A
 * number's place alone decides its rank, so leaving one out shifts those after it.
 */
#include "foundation/constants_ranks.hpp"

#include "foundation/constants_build.hpp"

namespace {

using Column = std::initializer_list<std::int32_t>;

std::map<UserRank, std::int32_t> byRank(Column values) { return consecutiveFrom(UserRank::ROOKIE, values); }

// Wraps each number as a coin price: the first buy-in, 10, becomes ROOKIE with {COINS: 10}.
std::map<UserRank, Rewards> coinsByRank(Column values) {
    std::map<UserRank, Rewards> table;
    for (const auto& [rank, coins] : byRank(values)) table.emplace(rank, Rewards{{RewardType::COINS, coins}});
    return table;
}

}  // namespace

// Too many names fail to compile, but too few leave empty ones at the end.
const std::array<std::string, kRankCount> kRankNames{
    "ROOKIE", "SEMI-PRO", "PRO", "ALL-PRO", "ELITE", "MVP", "EXPERT", "MASTER", "LEGEND", "HOF", "GOAT"};

const std::map<UserRank, std::int32_t> kTrophyThresholds =
    byRank({40, 150, 400, 1000, 2000, 3000, 4000, 8000, 15000, 30000, 30001});
const std::map<UserRank, std::int32_t> kTrophiesWon = byRank({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60});
const std::map<UserRank, std::int32_t> kTrophiesLost =
    byRank({-1, -3, -5, -10, -15, -20, -30, -40, -45, -50, -60});
const std::map<UserRank, std::int32_t> kCoinsWon =
    byRank({20, 40, 100, 200, 400, 800, 1600, 3000, 6000, 10000, 20000});

const std::map<UserRank, Rewards> kBuyInAmount =
    coinsByRank({10, 20, 50, 100, 200, 400, 800, 1500, 3000, 5000, 10000});

const std::map<UserRank, Rewards> kDoubleDownBet;
