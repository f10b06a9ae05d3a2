/*
 * Keeps one process-wide clock in an atomic slot and turns its nanosecond counts into the seconds
 * and milliseconds that callers read. Each static reader loads the slot afresh, so a newly
 * installed clock shows at the next read. The system clock forwards to std::chrono, while the
 * manual clock keeps two counters that change only on request.
 */
#include "engine/clock.hpp"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

std::shared_ptr<Clock> systemClock() {
    static const std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Built on first use already holding the system clock, and install() swaps null for that clock, so
// readers can use the pointer without a test.
std::atomic<std::shared_ptr<Clock>>& installedSlot() {
    static std::atomic<std::shared_ptr<Clock>> slot{systemClock()};
    return slot;
}

// Rounds to the nearest nanosecond: 120.5 becomes 120'500'000'000. NaN and infinity have no usable
// result, so advance and setWallSeconds filter them out first.
std::int64_t secondsToNanos(double seconds) {
    return std::llround(seconds * 1e9);
}

}  // namespace

void Clock::install(std::shared_ptr<Clock> clock) {
    installedSlot().store(clock ? std::move(clock) : systemClock());
}

std::shared_ptr<Clock> Clock::installed() {
    return installedSlot().load();
}

double Clock::wallSeconds() {
    return double(installed()->epochNanos()) / 1e9;
}

std::int64_t Clock::wallMillis() {
    return installed()->epochNanos() / 1'000'000;
}

std::int64_t Clock::monotonicMillis() {
    return installed()->steadyNanos() / 1'000'000;
}

double Clock::monotonicSeconds() {
    return double(installed()->steadyNanos()) / 1e9;
}

std::int64_t SystemClock::epochNanos() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::steadyNanos() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(double startWallSeconds) : epochNanos_(secondsToNanos(startWallSeconds)) {}

void ManualClock::advanceNanos(std::int64_t nanos) {
    if (nanos <= 0) return;
    epochNanos_ += nanos;
    steadyNanos_ += nanos;
}

void ManualClock::advance(double seconds) {
    if (std::isfinite(seconds)) advanceNanos(secondsToNanos(seconds));
}

void ManualClock::setWallSeconds(double seconds) {
    if (std::isfinite(seconds)) epochNanos_ = secondsToNanos(seconds);
}

}  // namespace engine
