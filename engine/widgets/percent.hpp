#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A fill amount for bars and timers: 0..100, anything that is not a number counting as 0.
inline float clampPercent(float percent) {
    return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace engine
