#pragma once

#include <tuple>

namespace soak {

// Adds one set of counts to another, field by field. `Counts::fields(counts)` ties every field.
template <typename Counts>
void addCounts(Counts& into, const Counts& from) {
    std::apply(
        [&](auto&... mine) { std::apply([&](const auto&... theirs) { ((mine += theirs), ...); }, Counts::fields(from)); },
        Counts::fields(into));
}

}  // namespace soak
