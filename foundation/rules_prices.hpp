#pragma once

#include <cstdint>

#include "foundation/rewards.hpp"

// Stacks that end a card's cool-down at once: one per started three minutes, at least 1.
int cooldownSpeedupCost(std::int64_t secondsLeft);

// Stacks that open a locked pack slot at once: one per started six minutes, at least 1.
Rewards openCardPackSlotNowCost(std::int64_t secondsLeft);

// Coins in the home screen's collector: one per 144 s, full at 50.
int calculateGiveaway(std::int64_t secondsElapsed);
