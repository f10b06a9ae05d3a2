/*
 * Builds cards for display and splits a deck into sorted groups.
 */
#include "foundation/util_cards.hpp"

#include <algorithm>

#include "foundation/deck_order.hpp"
#include "foundation/rules_cards.hpp"

namespace Util {

Card createTempCard(std::int32_t cardId, std::int32_t protoId, std::int32_t protoValue, std::uint8_t level,
                    std::int32_t xp, std::int64_t coolDown, const LotBase& athlete, const std::string& team) {
    Card card;
    card.protoId = protoId;
    card.secondValue = protoValue;
    card.teamAbbreviation = team;
    card.unlockRank = UserRank::ROOKIE;
    card.athlete = athlete;
    // A negative id wraps round: -1 is stored as 0xFFFFFFFF.
    card.cardId = static_cast<std::uint32_t>(cardId);
    card.level = level;
    card.coolDown = coolDown;
    card.xp = xp;
    card.training = 0;
    return card;
}

// Works on copies, so the caller's deck keeps its order. Only keys that occur get a group, and an
// empty deck gives an empty map.
std::map<std::int32_t, std::vector<Card>> sortDeck(const std::vector<Card>& deck, bool byPosition) {
    std::map<std::int32_t, std::vector<Card>> groups;
    for (const Card& card : deck) {
        const std::int32_t key = byPosition ? static_cast<std::int32_t>(card.athlete.position) : cardTierOfLevel(card.level);
        groups[key].push_back(card);
    }
    // std::sort is not stable: cards that deckOrderBefore ranks as equal may come out in either
    // order.
    for (auto& [key, cards] : groups) std::sort(cards.begin(), cards.end(), deckOrderBefore);
    return groups;
}

}  // namespace Util
