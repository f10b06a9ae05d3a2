/*
 * Holds the shop's fixed catalogue and answers questions about it from shared tables. Names,
 * pictures and the boost tier of a pack come from one map reached through a single lookup with a
 * fallback, while prices are read from the economy constants, so a price changes there and not
 * here. The conversion rows are built on their first use and then shared by reference.
 */
#include "collection/shop_offers.hpp"

#include <map>

#include "client/global.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/tex.hpp"

namespace {

struct ShopPack {
    std::string name;
    std::string tilePicture;
    std::string popupPicture;
    PlayerTier boostTier;
};

const std::map<CardPackType, ShopPack> kShopPacks = {
    {CardPackType::RARE, {"RARE PACK", "store_pack_rare.png", "shop_rare_popup.png", PlayerTier{3}}},
    {CardPackType::EPIC, {"EPIC PACK", "store_pack_purp.png", "shop_epic_popup.png", PlayerTier{4}}},
    {CardPackType::LEGENDARY, {"LEGENDARY PACK", "store_pack_org.png", "shop_legendary_popup.png", PlayerTier{5}}},
};

// The references handed out point into a constant map and stay valid while the program runs. The
// RARE entry must remain: at() throws for a type outside the shop without it.
const ShopPack& shopPack(CardPackType type) {
    const auto it = kShopPacks.find(type);
    return it != kShopPacks.end() ? it->second : kShopPacks.at(CardPackType::RARE);
}

// Amounts and pictures are paired by index, so both arrays must be in tile order.
ConversionRow makeRow(RewardType currency, std::string unit, const std::array<std::string, 3>& pictures,
                      const std::array<std::int32_t, 3>& amounts) {
    ConversionRow row{currency, std::move(unit), {}};
    for (std::size_t i = 0; i < amounts.size(); ++i) row.offers[i] = {amounts[i], pictures[i]};
    return row;
}

}  // namespace

const ConversionRow& coinConversions() {
    // Largest amount first: index 0 buys 10000 coins and index 2 buys 100. A selected tile's index
    // is used directly on this order.
    static const ConversionRow row = makeRow(RewardType::COINS, " COINS", Tex::kShopConvertTabs, {10000, 1000, 100});
    return row;
}

const ConversionRow& ticketConversions() {
    static const ConversionRow row = makeRow(RewardType::TICKETS, " TICKETS", Tex::kShopTicketTabs, {60, 25, 10});
    return row;
}

std::int32_t conversionStacks(const ConversionRow& row, std::int32_t amount) {
    return lookup(row.currency == RewardType::COINS ? kCoinBundleStacks : kTicketBundleStacks, amount);
}

const std::string& shopPackName(CardPackType type) { return shopPack(type).name; }
const std::string& shopPackTilePicture(CardPackType type) { return shopPack(type).tilePicture; }
const std::string& shopPackPopupPicture(CardPackType type) { return shopPack(type).popupPicture; }

// A price that has no stacks entry also yields 0, as the price is searched and not indexed.
std::int32_t packStacks(CardPackType type) {
    const Rewards price = lookup(kCardPackPrices, type);
    const auto stacks = price.find(RewardType::STACKS);
    return stacks == price.end() ? 0 : stacks->second;
}

std::int32_t packXPBoost(CardPackType type, UserRank rank) { return kXPBoostsByPTier(shopPack(type).boostTier, rank); }

std::int32_t walletAmount(RewardType type) {
    const auto it = Global::rws.find(type);
    return it == Global::rws.end() ? 0 : it->second;
}
