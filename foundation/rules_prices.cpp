#include "foundation/rules_prices.hpp"

#include <algorithm>
#include <limits>

namespace {

// A clock set back gives negative time left, and server times are arbitrary: prices stay
// between the cheapest one and the largest amount a wallet can hold.
int pricePerStartedSpan(std::int64_t secondsLeft, std::int64_t spanSeconds) {
    const std::int64_t price = std::max<std::int64_t>(secondsLeft, 0) / spanSeconds + 1;
    return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int64_t kSpeedupSpanSeconds = 180;
constexpr std::int64_t kOpenSlotSpanSeconds = 360;
constexpr std::int64_t kGiveawaySecondsPerCoin = 144;
constexpr std::int64_t kGiveawayMaxCoins = 50;

}  // namespace

int cooldownSpeedupCost(std::int64_t secondsLeft) { return pricePerStartedSpan(secondsLeft, kSpeedupSpanSeconds); }

Rewards openCardPackSlotNowCost(std::int64_t secondsLeft) {
    return Rewards{{RewardType::STACKS, pricePerStartedSpan(secondsLeft, kOpenSlotSpanSeconds)}};
}

int calculateGiveaway(std::int64_t secondsElapsed) {
    return static_cast<int>(std::clamp<std::int64_t>(secondsElapsed / kGiveawaySecondsPerCoin, 0, kGiveawayMaxCoins));
}
