/*
 * Sorts pointers into the caller's map rather than copies, so the map and its gamers must outlive
 * the returned vector.
 */
#include "contest/sort_users.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "client/global.hpp"

std::vector<const Gamer*> sortUsers(const ById<Gamer>& gamers) {
    const User* me = Global::me();
    const std::int32_t myId = me ? me->id : 0;
    std::vector<const Gamer*> order;
    order.reserve(gamers.size());
    for (const auto& [id, gamer] : gamers) order.push_back(&gamer);
    const auto key = [myId](const Gamer* gamer) {
        // False sorts before true, so the signed-in user's tuple is the smallest.
        return std::make_tuple(gamer->user.id != myId, std::string_view(gamer->user.name), gamer->user.id);
    };
    std::sort(order.begin(), order.end(), [&key](const Gamer* a, const Gamer* b) { return key(a) < key(b); });
    return order;
}
