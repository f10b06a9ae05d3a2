#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

// The presentation rules of the training screen, apart from its widgets.
namespace training_rules {

// Unlocked slots first, then by XP gain, then by slot id, all ascending.
std::vector<TrainingSlot> slotsInDisplayOrder(const TrainingSlotMap& slots);

// The deck as the screen and its picker list it.
void sortDeck(std::vector<Card>& deck);

// The share of the training done, in percent. A slot without duration is done at once, so
// its bar is full rather than divided by zero.
float percentDone(std::uint16_t duration, std::int64_t secondsLeft);

// The stacks that unlock a slot of this XP gain; none for a gain without a price.
std::optional<std::int32_t> unlockPrice(std::int32_t xpGain);

}  // namespace training_rules
