/*
 * Classifies a prize from its fields and finds the current event of a tournament.
 */
#include "protocol/wire_records_prizes.hpp"

#include <algorithm>

AnyPrizeType anyPrizeType(const AnyPrize& prize) {
    // The card test comes first because a proto id decides the matter whatever kind and resource
    // hold; the resource counts only for a currency.
    if (prize.card.protoId != 0) return AnyPrizeType::CARD;
    if (prize.kind != AnyPrize::kKindCurrency) return AnyPrizeType::PACKS;
    if (prize.resource == static_cast<std::uint8_t>(RewardType::COINS)) return AnyPrizeType::COINS;
    if (prize.resource == static_cast<std::uint8_t>(RewardType::STACKS)) return AnyPrizeType::STACKS;
    return AnyPrizeType::OTHER_CURRENCY;
}

void getCurrentEvent(const Tournament& tournament, Event& event, std::size_t& index) {
    event = Event{};
    index = 0;
    // Zero means no current event, so it must not reach the search, where an event with id 0 would
    // match.
    if (tournament.currentEventId == 0) return;
    const auto found = std::find_if(tournament.events.begin(), tournament.events.end(),
                                    [&](const Event& e) { return e.id == tournament.currentEventId; });
    index = static_cast<std::size_t>(found - tournament.events.begin());
    if (found != tournament.events.end()) event = *found;
}
