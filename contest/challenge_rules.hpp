#pragma once

#include <cstdint>

#include "foundation/constants_enums.hpp"

// Which challenge levels a trophy count opens, and what a level costs to enter.
namespace challenge_rules {

inline constexpr int kLevelCount = 11;

// The trophies that open the level; level 0 shows the first threshold but is always open.
std::int32_t unlockThreshold(UserRank level);
bool isUnlocked(UserRank level, std::int32_t trophies);
// The coins of the level's buy-in.
std::int32_t buyInCoins(UserRank level);
// The page index as a level, clamped to the levels there are.
UserRank levelAt(int index);

}  // namespace challenge_rules
