/*
 * Reads both system clocks once at construction and afterwards adds the same scaled steady-clock
 * time to each, so later changes to the wall clock do not show in either reading.
 */
#include "soak/accelerated_clock.hpp"

namespace soak {

AcceleratedClock::AcceleratedClock(int factor)
    : factor_(factor),
      origin_(std::chrono::steady_clock::now()),
      epochOrigin_(engine::SystemClock().epochNanos()),
      steadyOrigin_(engine::SystemClock().steadyNanos()) {}

std::int64_t AcceleratedClock::epochNanos() const { return epochOrigin_ + scaledElapsedNanos(); }

std::int64_t AcceleratedClock::steadyNanos() const { return steadyOrigin_ + scaledElapsedNanos(); }

std::int64_t AcceleratedClock::scaledElapsedNanos() const {
    const auto elapsed = std::chrono::steady_clock::now() - origin_;
    // Converts to nanoseconds before multiplying: with factor 15, 20 ms become 20,000,000 ns and
    // then 300,000,000 ns.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * factor_;
}

}  // namespace soak
