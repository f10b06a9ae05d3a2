#include "foundation/rewards.hpp"

#include <algorithm>
#include <limits>

namespace {

// Server amounts are arbitrary; saturate rather than overflow into a wrapped wallet.
std::int32_t saturated(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// Missing types start at 0, as for a wallet that never held the currency.
void addEach(Rewards& into, const Rewards& other, int sign) {
    for (const auto& [type, amount] : other) {
        auto& mine = into[type];
        mine = saturated(std::int64_t{mine} + sign * std::int64_t{amount});
    }
}

}  // namespace

Rewards& Rewards::operator+=(const Rewards& other) {
    addEach(*this, other, 1);
    return *this;
}

Rewards& Rewards::operator-=(const Rewards& other) {
    addEach(*this, other, -1);
    return *this;
}

bool Rewards::operator<(const Rewards& other) const {
    for (const auto& [type, amount] : *this) {
        if (auto it = other.find(type); it != other.end() && amount < it->second) return true;
    }
    return false;
}
