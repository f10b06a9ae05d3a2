#pragma once

#include <cstdint>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"

// Star group of a card level: 0 for level 0, then one group per five levels (1-5 give 1,
// 26-30 give 6).
int cardTierOfLevel(std::uint8_t level);

int calculateSellValue(const Card& card);
// Coins for levels 1 to 30; nothing (NONE) for any other level.
RewardType getSellResource(const Card& card);

// XP a duplicate card of the tier adds for a user of the rank; 0 for a tier or rank outside
// the tables.
int kXPBoostsByPTier(PlayerTier tier, UserRank rank);

bool cardXPMaxed(const Card& card);

std::int64_t cooldownFromLevel(std::uint8_t level);
float calculateBuff(int n);
void logCard(const Card& card);
