#include "contest/lot_overview.hpp"

#include <algorithm>
#include <tuple>

std::vector<const Lot*> lotOverviewOrder(const Game& game) {
    std::vector<const Lot*> order;
    order.reserve(game.lots.size());
    for (const auto& [id, lot] : game.lots) order.push_back(&lot);
    // std::string compares as unsigned bytes, which is the order wanted.
    std::stable_sort(order.begin(), order.end(), [](const Lot* a, const Lot* b) {
        return std::tie(b->tier, a->lastName, a->firstName) < std::tie(a->tier, b->lastName, b->firstName);
    });
    return order;
}
