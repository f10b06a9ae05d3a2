#pragma once

#include <string>

#include "foundation/constants_enums.hpp"

// The trophy rank reached by a trophy count; negative counts are ROOKIE, 30000 and up GOAT.
UserRank getTrophyProgressVal(int trophies);
// The rank after the reached one; GOAT stays GOAT.
UserRank getNextTrophyProgressVal(int trophies);
std::string getTrophyProgressName(int trophies);
