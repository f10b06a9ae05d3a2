#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "foundation/constants_enums.hpp"
#include "foundation/rewards.hpp"

// Prices and counts of the shop, the pack store, training, weapons and card levels. The server
// decides every grant; these only show prices and refuse locally what the wallet cannot pay.

// No price for pack types 3 and 4.
extern const std::map<CardPackType, Rewards> kCardPackPrices;

// Seconds a home-screen pack slot takes to open; none for pack types 3, 5 and 6.
extern const std::map<CardPackType, std::int64_t> kCardPackUnlockSeconds;

// Price in stacks by coin amount, by ticket amount, and by a training slot's XP gain.
extern const std::unordered_map<std::int32_t, std::int32_t> kCoinBundleStacks;
extern const std::unordered_map<std::int32_t, std::int32_t> kTicketBundleStacks;
extern const std::unordered_map<std::int32_t, std::int32_t> kTrainingXPCosts;

// Energy a weapon takes; only freezeout, pickpocket, 50bucks, buzzerbeater and shield have one.
extern const std::map<PowerupType, std::uint8_t> kPowerupEnergyCost;

// Cards of each position a lineup wants before free agents fill in.
extern const std::map<PlayerPosition, std::int32_t> kPositionCardsNeeded;

// Coin price of a level-up, read at index level + 1 for levels 1 to 29.
extern const std::array<std::int32_t, 31> kCardLevelUpCoins;

// Entry L - 1 is the cumulative XP at which card level L starts.
extern const std::array<std::int32_t, 30> kCardXPLevels;
