/*
 * Defines the name tables, the maps by pairing texts with consecutive enumeration values, so the
 * texts must stand in enumerator order.
 */
#include "foundation/constants_names.hpp"

#include "foundation/constants_build.hpp"

using Texts = std::initializer_list<std::string>;

// The explicit Texts type makes the values std::string; bare literals would build a map of const
// char pointers.
const std::map<CardTier, std::string> kCardTierNames =
    consecutiveFrom(CardTier::FLAT, Texts{"flat", "bronze", "silver", "gold", "emerald", "sapphire", "ruby"});

const std::map<RewardType, std::string> kRewardTypeNames =
    consecutiveFrom(RewardType::TROPHIES, Texts{"trophies", "coins", "stacks", "tickets"});

const std::map<Sport, std::string> kSportNames = consecutiveFrom(Sport::NBA, Texts{"nba", "mlb", "nfl"});

// NONE maps to an empty text, so looking it up succeeds without an error.
const std::map<PlayerPosition, std::string> kPositionAbbrevs =
    consecutiveFrom(PlayerPosition::NONE, Texts{"", "G", "F", "C"});
const std::map<PlayerPosition, std::string> kPositionNames =
    consecutiveFrom(PlayerPosition::NONE, Texts{"", "GUARD", "FORWARD", "CENTER"});

const std::array<std::string, 5> kLineupSlotLabels{"GUARD", "GUARD", "FORWARD", "FORWARD", "FORWARD/CENTER"};

const std::array<std::string, 3> kCardPackColours{"RED", "BLUE", "GREEN"};
