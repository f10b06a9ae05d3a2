/*
 * Compares two cards key by key and returns at the first difference; deckOrderBefore asks only
 * whether the result is less.
 */
#include "foundation/deck_order.hpp"

#include <compare>
#include <string_view>

#include "foundation/rules_cards.hpp"

namespace {

// char_traits<char> compares as unsigned char, so bytes above 0x7F sort after ASCII.
std::weak_ordering compareBytes(std::string_view a, std::string_view b) { return a.compare(b) <=> 0; }

std::weak_ordering deckOrder(const Card& a, const Card& b) {
    // b stands on the left where the higher value goes first, here and for tier, team and level.
    if (auto c = cardTierOfLevel(b.level) <=> cardTierOfLevel(a.level); c != 0) return c;
    if (auto c = b.athlete.tier <=> a.athlete.tier; c != 0) return c;
    if (auto c = compareBytes(b.teamAbbreviation, a.teamAbbreviation); c != 0) return c;
    if (auto c = b.level <=> a.level; c != 0) return c;
    if (auto c = compareBytes(a.athlete.lastName, b.athlete.lastName); c != 0) return c;
    if (auto c = compareBytes(a.athlete.firstName, b.athlete.firstName); c != 0) return c;
    // Cards equal in all keys come out equivalent, so neither goes before the other.
    return a.coolDown <=> b.coolDown;
}

}  // namespace

bool deckOrderBefore(const Card& a, const Card& b) { return deckOrder(a, b) < 0; }
