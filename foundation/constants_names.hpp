#pragma once

#include <array>
#include <map>
#include <string>

#include "foundation/constants_enums.hpp"

// Texts that name the enumerations, shown or built into picture names as they stand.

extern const std::map<CardTier, std::string> kCardTierNames;
extern const std::map<RewardType, std::string> kRewardTypeNames;

// Prefix of every sport-specific picture path.
extern const std::map<Sport, std::string> kSportNames;

extern const std::map<PlayerPosition, std::string> kPositionAbbrevs;
extern const std::map<PlayerPosition, std::string> kPositionNames;

// Round i of the head-to-head pick game shows entry i.
extern const std::array<std::string, 5> kLineupSlotLabels;

// Colour word of a pack special offer, indexed by the offer's pack type 0 to 2.
extern const std::array<std::string, 3> kCardPackColours;
