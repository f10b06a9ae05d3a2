#include "foundation/rewards.hpp"

#include "foundation/saturating.hpp"

namespace {

// Missing types start at 0, as for a wallet that never held the currency. Server amounts are
// arbitrary: a sum saturates rather than wrapping the wallet.
void addEach(Rewards& into, const Rewards& other, int sign) {
    for (const auto& [type, amount] : other) {
        auto& mine = into[type];
        mine = saturate<std::int32_t>(std::int64_t{mine} + sign * std::int64_t{amount});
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

std::int32_t amountOf(const Rewards& bundle, RewardType type) {
    const auto it = bundle.find(type);
    return it == bundle.end() ? 0 : it->second;
}
