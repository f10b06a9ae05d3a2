#pragma once

#include <cstdint>
#include <unordered_map>

#include "foundation/constants_enums.hpp"

// Amounts of the game's currencies by type: prices, prizes, pack contents and the wallet.
// An absent type is not the same as an amount of 0: comparisons skip it.
class Rewards : public std::unordered_map<RewardType, std::int32_t> {
public:
    // From a list of pairs; a type listed twice keeps its first amount.
    using unordered_map::unordered_map;

    Rewards& operator+=(const Rewards& other);
    Rewards& operator-=(const Rewards& other);

    // True when some type held by both falls short here. Not an ordering: a wallet that lacks a
    // price's currency passes, and both a < b and b < a can hold.
    bool operator<(const Rewards& other) const;
};

// The bundle's amount of the type; 0 when it holds none (unlike indexing, which inserts it).
std::int32_t amountOf(const Rewards& bundle, RewardType type);
