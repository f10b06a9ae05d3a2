/*
 * Sorts the cards and splits them by whether the athlete's lotId is a key of the upcoming or the
 * started table.
 */
#include "contest/lineup_lists.hpp"

#include <algorithm>

#include "foundation/deck_order.hpp"

bool playsIn(const Card& card, const LotMap& lots) { return lots.find(card.athlete.lotId) != lots.end(); }

bool isAvailable(const Card& card) { return card.coolDown <= 0 && card.training == 0; }

LineupLists makeLineupLists(std::vector<Card>& cards, const LotMap& upcoming, const LotMap& started) {
    std::sort(cards.begin(), cards.end(), deckOrderBefore);
    LineupLists lists;
    for (const Card& card : cards) {
        if (playsIn(card, upcoming) || playsIn(card, started))
            lists.eligible.push_back(card);
        else
            lists.offDay.push_back(card);
    }
    // The stable form keeps the sorted order inside both parts; plain std::partition could shuffle
    // it.
    std::stable_partition(lists.eligible.begin(), lists.eligible.end(),
                          [&](const Card& card) { return !playsIn(card, started); });
    return lists;
}
