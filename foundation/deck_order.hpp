#pragma once

#include "foundation/records_cards.hpp"

// The order of cards within a deck group, decided by the first key that differs: star group,
// then athlete tier, higher first; team abbreviation, greater first; level, higher first; last
// name, then first name, smaller first; cool-down, shorter first. Texts compare as unsigned
// bytes. A strict weak ordering, so it is safe for std::sort.
bool deckOrderBefore(const Card& a, const Card& b);
