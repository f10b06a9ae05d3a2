/*
 * Computes a card's figures from its level, its tier and the user's rank, keeping nothing between
 * calls. Level 0 gets a branch of its own where the formula would give a wrong figure, and input
 * outside the duplicate table or the ranks is logged and answered with 0.
 */
#include "foundation/rules_cards.hpp"

#include <array>

#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/log.hpp"

namespace {

constexpr std::uint8_t kMaxCardLevel = 30;

struct DuplicateBoost {
    int baseXP = 0;
    int xpPerRank = 0;
};

// Player tiers 1 to 5.
const std::array<DuplicateBoost, 5> kDuplicateBoosts{{{500, 125}, {500, 125}, {1500, 500}, {3000, 1000}, {6000, 2000}}};

}  // namespace

// The level - 1 keeps multiples of five in the lower group: 5 gives 4 / 5 + 1 = 1, 6 gives 2.
// Without its own branch level 0 would give 1, as -1 / 5 truncates to 0.
int cardTierOfLevel(std::uint8_t level) { return level == 0 ? 0 : (level - 1) / 5 + 1; }

int calculateSellValue(const Card& card) { return 5 * card.level + 10 * static_cast<int>(card.athlete.tier); }

RewardType getSellResource(const Card& card) {
    return card.level >= 1 && card.level <= kMaxCardLevel ? RewardType::COINS : RewardType::NONE;
}

int kXPBoostsByPTier(PlayerTier tier, UserRank rank) {
    // Tiers count from 1 and the table from 0, so tier 0 asks for index -1, which must yield an
    // empty boost.
    const DuplicateBoost boost = lookup(kDuplicateBoosts, static_cast<int>(tier) - 1);
    const auto rankValue = static_cast<int>(rank);
    if (rankValue >= static_cast<int>(kRankCount)) {
        gameLog().error("Duplicate XP asked for unknown rank {}", rankValue);
        return 0;
    }
    // Tier 3 at PRO, rank value 2: 1500 + 500 * 2 = 2500.
    return boost.baseXP + boost.xpPerRank * rankValue;
}

bool cardXPMaxed(const Card&) { return false; }

std::int64_t cooldownFromLevel(std::uint8_t level) { return level == 0 ? 0 : 300 * std::int64_t{level} - 150; }

float calculateBuff(int n) { return 1.0f + 0.1f * static_cast<float>(n); }

void logCard(const Card& card) {
    gameLog().info("{} {}: ID {} PROTO {} TIER {} LEVEL {} XP {}", card.athlete.firstName, card.athlete.lastName,
                   card.cardId, card.protoId, static_cast<int>(card.athlete.tier), static_cast<int>(card.level), card.xp);
}
