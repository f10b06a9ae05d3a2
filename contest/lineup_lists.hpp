#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "protocol/serializer_records.hpp"

// The preselect reply's cards as the lineup screen lists them.
struct LineupLists {
    // Cards whose athlete plays in the event: those of games still to come first, then those
    // whose game has started, each part in card order.
    std::vector<Card> eligible;
    // Cards whose athlete plays in neither table, in card order.
    std::vector<Card> offDay;
};

// Sorts the cards in place by the deck order and splits them. A lot in both tables counts as
// started.
LineupLists makeLineupLists(std::vector<Card>& cards, const LotMap& upcoming, const LotMap& started);

// True when the card's athlete is a key of the table.
bool playsIn(const Card& card, const LotMap& lots);

// Ready to start: no cool-down left and not in training.
bool isAvailable(const Card& card);
