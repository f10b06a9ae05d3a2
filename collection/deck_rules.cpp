/*
 * Computes ratings, catalog order, grid measures, level-up terms and chart bars purely from the
 * arguments, keeping no state between calls. Catalog entries are first filtered and sorted, and
 * each one left can then be turned into a card for the grid. Stored positions and levels are
 * range-checked before they are cast or used as an index into the XP and price tables.
 */
#include "collection/deck_rules.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/util_text.hpp"

namespace deck_rules {

namespace {

constexpr int kLastTier = 6;
constexpr float kGridMargin = 150;
constexpr float kRowHeight = 353;
constexpr float kThinnestBar = 1.5f;

bool inDeckPosition(PlayerPosition position) {
    return position >= PlayerPosition::GUARD && position <= PlayerPosition::CENTER;
}

}  // namespace

PlayerPosition positionFromSetting(std::int32_t stored) {
    // Tested on the full 32-bit number before the cast, so 257 cannot pass as 1 by losing its high
    // bits.
    const bool known = stored >= static_cast<std::int32_t>(PlayerPosition::GUARD) &&
                       stored <= static_cast<std::int32_t>(PlayerPosition::CENTER);
    return known ? static_cast<PlayerPosition>(stored) : PlayerPosition::GUARD;
}

int deckRating(const std::vector<Card>& deck) {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const Card& card : deck) {
        if (!inDeckPosition(card.athlete.position)) continue;
        // Tier 3 at level 5 adds 175 and tier 1 at level 1 adds 55, so these two average 115. The
        // 64-bit sum leaves room for large decks.
        sum += 50 * std::int64_t{static_cast<std::uint8_t>(card.athlete.tier)} + 5 * std::int64_t{card.level};
        ++count;
    }
    return count == 0 ? 0 : static_cast<int>(sum / count);
}

// The tiers are swapped between the two sides, which makes that one key descending: with equal
// ranks, tier 4 against tier 2 compares 2 < 4 and goes first.
bool inCatalogOrder(const CatalogCard& a, const CatalogCard& b) {
    // std::string compares through char_traits<char>, which orders bytes as unsigned char.
    return std::tie(a.unlockRank, b.athlete.tier, a.athlete.lastName, a.athlete.firstName) <
           std::tie(b.unlockRank, a.athlete.tier, b.athlete.lastName, b.athlete.firstName);
}

std::vector<CatalogCard> missingInCatalogOrder(std::vector<CatalogCard> catalog) {
    std::erase_if(catalog, [](const CatalogCard& entry) { return entry.owned != 0; });
    std::stable_sort(catalog.begin(), catalog.end(), inCatalogOrder);
    return catalog;
}

Card missingCard(const CatalogCard& entry) {
    Card card;
    card.unlockRank = entry.unlockRank;
    card.athlete = entry.athlete;
    return card;
}

float gridHeight(std::size_t cards) {
    // Rounds up to whole rows: 7 cards give 10 / 4 = 2 rows, and none give 3 / 4 = 0, leaving just
    // the margin.
    const auto rows = static_cast<float>((cards + kCardsPerRow - 1) / kCardsPerRow);
    return kGridMargin + kRowHeight * rows;
}

std::string headerText(std::size_t owned, PlayerPosition position) {
    return std::to_string(owned) + " " + Util::toupper(lookup(kPositionNames, position)) + "S";
}

bool canLevelUp(const Card& card) {
    // The level test comes first so that the table is not read at level 30 or above. The XP table
    // is indexed by the current level, the price table below by the next one.
    return card.level < kMaxLevel && card.xp >= lookup(kCardXPLevels, card.level);
}

std::int32_t levelUpPrice(std::uint8_t level) {
    return level < kMaxLevel ? lookup(kCardLevelUpCoins, level + 1) : 0;
}

float rankPointerX(std::uint8_t level) {
    const int tier = cardTierOfLevel(level);
    // A tier's first level is 5 x tier - 4. Level 7 in tier 2 is thus place 1, and (2 x 1 + 1) /
    // 12 puts the pointer at a quarter of the width.
    const int place = level - (5 * tier - 4);
    const float divisor = tier == kLastTier ? 10.0f : 12.0f;
    return static_cast<float>(2 * place + 1) / divisor;
}

ChartBar chartBar(std::int8_t value) {
    // Each sign has its own divisor because the byte reaches -128 but only 127; both ends then
    // give a full bar.
    const float share = static_cast<float>(value) * 100.0f / (value < 0 ? 128.0f : 127.0f);
    const float size = std::fabs(share);
    // The direction comes from the signed share, not the widened size, so -1 is raised to 1.5 %
    // and still points down.
    return {size <= kThinnestBar ? kThinnestBar : size, share >= 0};
}

}  // namespace deck_rules
