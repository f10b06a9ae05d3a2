/*
 * Finds a rank by walking the thresholds in ascending order; the next rank and the rank's name are
 * built on that result.
 */
#include "foundation/rules_progress.hpp"

#include <algorithm>

#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"

UserRank getTrophyProgressVal(int trophies) {
    for (const auto& [rank, threshold] : kTrophyThresholds) {
        // A threshold is the first count past its rank: 39 is still ROOKIE, 40 is not.
        if (threshold > trophies) return rank;
    }
    return UserRank::GOAT;
}

UserRank getNextTrophyProgressVal(int trophies) {
    const int next = static_cast<int>(getTrophyProgressVal(trophies)) + 1;
    // Limited before the cast, so GOAT plus one never becomes a rank.
    return static_cast<UserRank>(std::min(next, static_cast<int>(UserRank::GOAT)));
}

std::string getTrophyProgressName(int trophies) { return lookup(kRankNames, getTrophyProgressVal(trophies)); }
