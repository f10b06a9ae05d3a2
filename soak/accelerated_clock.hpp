#pragma once

#include <chrono>
#include <cstdint>

#include "engine/clock.hpp"

namespace soak {

// The clients' clock, running `factor` times faster than real time from the moment it is
// made, so the transport's 30 s silence time-out passes in a few real seconds.
class AcceleratedClock final : public engine::Clock {
public:
    explicit AcceleratedClock(int factor);

    std::int64_t epochNanos() const override;
    std::int64_t steadyNanos() const override;

private:
    std::int64_t scaledElapsedNanos() const;

    const int factor_;
    const std::chrono::steady_clock::time_point origin_;
    const std::int64_t epochOrigin_;
    const std::int64_t steadyOrigin_;
};

}  // namespace soak
