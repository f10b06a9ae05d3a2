/*
 * Checks against a real sleep that both readings advance at least fifteen times as far as real
 * time.
 */
#include "soak/accelerated_clock.hpp"

#include <thread>

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(AcceleratedClock, RunsFactorTimesFasterOnBothReadings) {
    const AcceleratedClock clock(15);
    const std::int64_t steady = clock.steadyNanos();
    const std::int64_t wall = clock.epochNanos();
    // The real interval lies inside the clock's two readings, so the scaled span can only be
    // longer and the checks need no tolerance: 20 ms of sleep must show at least 300 ms.
    const auto realStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto real = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - realStart);
    const std::int64_t steadyPassed = clock.steadyNanos() - steady;
    const std::int64_t wallPassed = clock.epochNanos() - wall;
    EXPECT_GE(steadyPassed, 15 * real.count());
    EXPECT_GE(wallPassed, 15 * real.count());
    // Starts from the system's own readings.
    EXPECT_NEAR(static_cast<double>(wall), static_cast<double>(engine::SystemClock().epochNanos()), 1e9);
}

}  // namespace
}  // namespace soak
