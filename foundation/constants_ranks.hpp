#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/constants_enums.hpp"
#include "foundation/rewards.hpp"

// Progression and challenge-game economy by user rank: one entry for every rank.

inline constexpr std::size_t kRankCount = 11;

extern const std::array<std::string, kRankCount> kRankNames;

// The trophy count at which a rank is left. GOAT sits one above HOF so that 30000 trophies
// already count as GOAT.
extern const std::map<UserRank, std::int32_t> kTrophyThresholds;

// Trophies gained for a won game, and the (negative) change for a lost one, at the game's rank.
extern const std::map<UserRank, std::int32_t> kTrophiesWon;
extern const std::map<UserRank, std::int32_t> kTrophiesLost;
extern const std::map<UserRank, std::int32_t> kCoinsWon;

// Entry price of a challenge game, coins only.
extern const std::map<UserRank, Rewards> kBuyInAmount;

// The double-down side bet has no amounts in this version; readers treat a missing rank as no bet.
extern const std::map<UserRank, Rewards> kDoubleDownBet;
