#pragma once

#include <string>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"

// Why a listed card cannot start, as the card-information dialog tells it.
struct CardInfoLines {
    std::string line1;
    std::string line2;
};

// The athlete's short display name.
std::string cardDisplayName(const Card& card);
// The athlete's team has no game in the event.
CardInfoLines offDayLines(const Card& card);
// The athlete's game has begun.
CardInfoLines startedLines(const Card& card, GameStyle style);
