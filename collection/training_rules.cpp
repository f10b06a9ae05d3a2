/*
 * Pure functions that order slots and cards, turn remaining seconds into a percentage and look up
 * unlock prices, keeping no state between calls.
 */
#include "collection/training_rules.hpp"

#include <algorithm>
#include <tuple>

#include "foundation/constants_economy.hpp"
#include "foundation/deck_order.hpp"

namespace training_rules {

std::vector<TrainingSlot> slotsInDisplayOrder(const TrainingSlotMap& slots) {
    std::vector<TrainingSlot> ordered;
    ordered.reserve(slots.size());
    for (const auto& [id, slot] : slots) ordered.push_back(slot);
    std::sort(ordered.begin(), ordered.end(), [](const TrainingSlot& a, const TrainingSlot& b) {
        // False sorts before true, and comparing with 0 gives every nonzero flag the same rank;
        // slot ids settle equal gains.
        return std::tuple(a.locked != 0, a.xpGain, a.slotId) < std::tuple(b.locked != 0, b.xpGain, b.slotId);
    });
    return ordered;
}

void sortDeck(std::vector<Card>& deck) { std::sort(deck.begin(), deck.end(), deckOrderBefore); }

float percentDone(std::uint16_t duration, std::int64_t secondsLeft) {
    if (duration == 0) return 100;
    // Clamping keeps the result within 0 to 100: 900 seconds left of 600 gives 0, and -30 gives
    // 100.
    const std::int64_t left = std::clamp<std::int64_t>(secondsLeft, 0, duration);
    return static_cast<float>(duration - left) * 100 / duration;
}

std::optional<std::int32_t> unlockPrice(std::int32_t xpGain) {
    const auto it = kTrainingXPCosts.find(xpGain);
    if (it == kTrainingXPCosts.end()) return std::nullopt;
    return it->second;
}

}  // namespace training_rules
