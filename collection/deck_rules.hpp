#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

// What the deck screen and its card dialog work out from the cards, kept apart from the nodes.
// Levels, tiers and ranks come from the server: none of these reads a table out of range.
namespace deck_rules {

inline constexpr std::size_t kCardsPerRow = 4;
inline constexpr std::uint8_t kMaxLevel = 30;

// The filter's position from the stored "lastDeckPosSort": guards for anything but 1 to 3,
// which index the three filter items.
PlayerPosition positionFromSetting(std::int32_t stored);

// Mean of 50 x player tier + 5 x level over the cards of the three positions, rounded down;
// 0 without such cards.
int deckRating(const std::vector<Card>& deck);

// The catalog entries not owned, in catalog order: unlock rank ascending, player tier
// descending, then last and first name by unsigned bytes, a proper prefix first. Entries equal
// in all four keep the server's order.
std::vector<CatalogCard> missingInCatalogOrder(std::vector<CatalogCard> catalog);
bool inCatalogOrder(const CatalogCard& a, const CatalogCard& b);

// A card for the grid only: the entry's athlete and unlock rank, level 0 and nothing else.
Card missingCard(const CatalogCard& entry);

float gridHeight(std::size_t cards);
// "5 GUARDS": the owned cards of the position.
std::string headerText(std::size_t owned, PlayerPosition position);

// Below level 30 with at least the XP at which the next level starts.
bool canLevelUp(const Card& card);
// Coins for the next level; 0 for a level without a next one.
std::int32_t levelUpPrice(std::uint8_t level);
// The level pointer's x within the rank block, as a fraction of its width: the level's place
// in its tier, the last tier's block showing one tier only.
float rankPointerX(std::uint8_t level);

// A played game's bar: a percentage of the full bar, growing up (green) for points at or above
// the league average, down (red) below it; never thinner than 1.5 %.
struct ChartBar {
    float percent = 0;
    bool up = true;
};
ChartBar chartBar(std::int8_t value);

}  // namespace deck_rules
