/*
 * Adds up rewards and game counts over the challenge levels, with the amounts per game taken from
 * tables by rank.
 */
#include "foundation/util_cards.hpp"

#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"

namespace Util {

// With two ROOKIE games and one PRO game, share 1 gives 140 coins and share 0.5 gives 70.
float getPossibleCoins(float share, const std::map<UserRank, std::uint16_t>& games) {
    float coins = 0.0f;
    for (const auto& [rank, count] : games) coins += static_cast<float>(lookup(kCoinsWon, rank) * count) * share;
    return coins;
}

// The share not won counts as lost, and the loss amounts are negative, so the sum can fall below
// zero.
float getPossibleTrophies(float share, const std::map<UserRank, std::uint16_t>& games) {
    float trophies = 0.0f;
    for (const auto& [rank, count] : games) {
        trophies += static_cast<float>(lookup(kTrophiesWon, rank) * count) * share +
                    (1.0f - share) * static_cast<float>(lookup(kTrophiesLost, rank) * count);
    }
    return trophies;
}

int getPossibleGamesPlayed(const std::map<UserRank, std::uint16_t>& games) {
    int played = 0;
    for (const auto& [rank, count] : games) played += count;
    return played;
}

}  // namespace Util
