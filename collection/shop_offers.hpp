#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/constants_enums.hpp"
#include "foundation/rewards.hpp"

// What the shop sells, in tile order: three premium card packs for stacks, and stacks converted
// into coins or into tournament tickets.

inline constexpr std::array<CardPackType, 3> kShopCardPackTypes{CardPackType::RARE, CardPackType::EPIC,
                                                                 CardPackType::LEGENDARY};

// A currency amount bought with stacks: one tile of a conversion row.
struct ConversionOffer {
    std::int32_t amount;
    // The tile's picture base: ".png" normal and disabled, "_pressed.png" pressed.
    std::string tilePicture;
};

// One conversion row: the currency it buys, the word after the amount and its three tiles.
struct ConversionRow {
    RewardType currency;
    std::string unit;
    std::array<ConversionOffer, 3> offers;
};

const ConversionRow& coinConversions();
const ConversionRow& ticketConversions();

// The stacks a conversion costs; 0 (logged) for an amount without a price.
std::int32_t conversionStacks(const ConversionRow& row, std::int32_t amount);

// Pack names, tile and dialog pictures by pack type; types outside the shop get the rare pack's.
const std::string& shopPackName(CardPackType type);
const std::string& shopPackTilePicture(CardPackType type);
const std::string& shopPackPopupPicture(CardPackType type);
// The stacks a pack costs in the shop; 0 (logged) for a type without a price.
std::int32_t packStacks(CardPackType type);
// The XP a duplicate card of the pack's best tier adds at that rank.
std::int32_t packXPBoost(CardPackType type, UserRank rank);

// The wallet's amount of a currency, 0 when it holds none, without adding the type to it.
std::int32_t walletAmount(RewardType type);
