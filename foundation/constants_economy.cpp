/*
 * Defines the economy tables declared in the header, whose extern declarations give these const
 * objects external linkage.
 */
#include "foundation/constants_economy.hpp"

const std::map<CardPackType, Rewards> kCardPackPrices{
    {CardPackType::RARE, Rewards{{RewardType::STACKS, 500}}},
    {CardPackType::UNCOMMON, Rewards{{RewardType::STACKS, 200}}},
    {CardPackType::COMMON, Rewards{{RewardType::COINS, 2000}}},
    {CardPackType::EPIC, Rewards{{RewardType::STACKS, 1000}}},
    {CardPackType::LEGENDARY, Rewards{{RewardType::STACKS, 2000}}},
};

// Hours times 3600, so 9 hours are 32400 seconds. Type 4 has no enumerator and is written by its
// number.
const std::map<CardPackType, std::int64_t> kCardPackUnlockSeconds{
    {CardPackType::COMMON, 3 * 3600},
    {CardPackType::UNCOMMON, 6 * 3600},
    {CardPackType::RARE, 9 * 3600},
    {CardPackType{4}, 9 * 3600},
};

// Exact bundle sizes, not a rate: 1000 coins cost 120 stacks, while ten bundles of 100 would cost
// 150.
const std::unordered_map<std::int32_t, std::int32_t> kCoinBundleStacks{{100, 15}, {1000, 120}, {10000, 750}};
const std::unordered_map<std::int32_t, std::int32_t> kTicketBundleStacks{{10, 500}, {25, 1000}, {60, 2000}};
const std::unordered_map<std::int32_t, std::int32_t> kTrainingXPCosts{{10, 300}, {25, 1000}, {60, 2000}};

const std::map<PowerupType, std::uint8_t> kPowerupEnergyCost{
    {PowerupType::FREEZEOUT, 4}, {PowerupType::PICKPOCKET, 4}, {PowerupType::FIFTY_BUCKS, 5},
    {PowerupType::BUZZERBEATER, 3}, {PowerupType::SHIELD, 3},
};

const std::map<PlayerPosition, std::int32_t> kPositionCardsNeeded{
    {PlayerPosition::NONE, 0},
    {PlayerPosition::GUARD, 5},
    {PlayerPosition::FORWARD, 7},
    {PlayerPosition::CENTER, 2},
};

// Indexes 0 and 1 only fill the gap before level 1: level 5 reads index 6 and pays 20, level 6
// reads index 7 and pays 100.
const std::array<std::int32_t, 31> kCardLevelUpCoins{
    0,     0,     20,    20,    20,    20,    20,    100,   100,   100,   100,   100,   1000,  1000,  1000, 1000,
    1000,  5000,  5000,  5000,  5000,  5000,  10000, 10000, 10000, 10000, 10000, 25000, 25000, 25000, 25000,
};

// Must keep rising. 499 XP is still level 5, and 500, at index 5, starts level 6.
const std::array<std::int32_t, 30> kCardXPLevels{
    0,     40,    100,   200,   350,   500,   2000,   4000,   6000,   8000,   10000,  14000,  18000,  22000,  26000,
    30000, 38000, 46000, 54000, 62000, 70000, 85000, 100000, 115000, 130000, 145000, 175000, 205000, 235000, 265000,
};
