#pragma once

#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_lots.hpp"

// What a finished game's athlete earned, read from the card multiplier its summary carries
// (1.0 when the player had no card of the athlete). Result sheets of every folder use these, so
// a replayed game and the same game opened from home show the same figures.

// (multiplier x 10) - 10, rounded half away from zero: 1.0 is level 0, 1.5 level 5.
int finishedCardLevel(const LotQuick& lot);
// Star group of that level: 0 for no card, then one per five levels.
int finishedCardStars(const LotQuick& lot);
// The athlete's points with the card's boost, rounded to whole points.
float boostedPoints(const LotQuick& lot);
// What orders a live contest's sheet: points x multiplier.
float rankingValue(const LotQuick& lot);

// The orders a sheet lists athletes in. CARD: carded athletes first, then by stars, player tier,
// card level and name; RANKING: by value, CARD order on a tie; LINEUP: by lineup slot.
enum class FinishedLotOrder { CARD, RANKING, LINEUP };
void sortFinishedLots(std::vector<LotQuick>& lots, FinishedLotOrder order);

// Order of a sheet's rows. Live contests (styles 1 and 2) rank by value, carded athletes before
// the others on a tie; head-to-head games pair rows by lineup slot.
void sortFinishedLots(std::vector<LotQuick>& lots, GameStyle style);
