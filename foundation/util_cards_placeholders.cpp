#include "foundation/util_cards.hpp"

#include <array>

#include "foundation/constants_lookup.hpp"

namespace {

using Names = std::array<std::string, Util::kPlaceholderAthleteCount>;

// Invented names; the basketball list and the one for every other sport.
const Names kBasketballFirstNames{"Arlo", "Deshon", "Kellan", "Marquis", "Tavian", "Rennick", "Jory", "Odell"};
// First and last names are paired by position, so both lists of a sport must keep the same order.
const Names kBasketballLastNames{"Brixley", "Quennard", "Tolvane", "Marsdell", "Hollcroft", "Vantreese", "Dunmore", "Pellacott"};
const Names kOtherFirstNames{"Wes", "Corbin", "Dario", "Henrik", "Lucan", "Mateo", "Silas", "Thane"};
const Names kOtherLastNames{"Ashgrove", "Belloway", "Corrigane", "Falkner", "Greywood", "Larkspur", "Moravetz", "Stenholt"};

}  // namespace

namespace Util {

// Nothing here is random. Any sport but NBA uses the other lists, so NFL and MLB share their
// names. An index out of range still gives a free agent with that lotId, only without names.
LotBase getRandomFALotBase(int index, Sport activeSport) {
    const bool basketball = activeSport == Sport::NBA;
    LotBase athlete;
    athlete.lotId = index;
    athlete.teamId = 0;
    athlete.firstName = lookup(basketball ? kBasketballFirstNames : kOtherFirstNames, index);
    athlete.lastName = lookup(basketball ? kBasketballLastNames : kOtherLastNames, index);
    athlete.tier = PlayerTier{1};
    athlete.position = PlayerPosition::NONE;
    athlete.flags = LotBase::kFlagFreeAgent;
    return athlete;
}

}  // namespace Util
