/*
 * Answers which levels are open and what they cost from the constants tables, with a level's enum
 * value serving as its page index.
 */
#include "contest/challenge_rules.hpp"

#include <algorithm>

#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"

namespace challenge_rules {

// A level opens at the entry of the one before it, so level 2 reads entry 1.
std::int32_t unlockThreshold(UserRank level) {
    const int index = static_cast<int>(level);
    return lookup(kTrophyThresholds, index == 0 ? UserRank::ROOKIE : static_cast<UserRank>(index - 1));
}

bool isUnlocked(UserRank level, std::int32_t trophies) {
    return level == UserRank::ROOKIE || trophies >= unlockThreshold(level);
}

// A buy-in without a coin entry costs 0.
std::int32_t buyInCoins(UserRank level) {
    const Rewards buyIn = lookup(kBuyInAmount, level);
    const auto coins = buyIn.find(RewardType::COINS);
    return coins == buyIn.end() ? 0 : coins->second;
}

UserRank levelAt(int index) { return static_cast<UserRank>(std::clamp(index, 0, kLevelCount - 1)); }

}  // namespace challenge_rules
