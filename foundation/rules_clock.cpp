/*
 * Wraps a plain millisecond function as an engine clock and reads the engine's clock back in
 * milliseconds, so both directions share the one installed clock.
 */
#include "foundation/rules_clock.hpp"

#include <algorithm>
#include <memory>

#include "engine/clock.hpp"

namespace {

class MillisFunctionClock final : public engine::Clock {
public:
    explicit MillisFunctionClock(WallClockMillis source) : source_(source) {}
    std::int64_t epochNanos() const override { return static_cast<std::int64_t>(source_()) * 1'000'000; }
    // Steady time follows the same source, so it moves back whenever the source does.
    std::int64_t steadyNanos() const override { return epochNanos(); }

private:
    WallClockMillis source_;
};

}  // namespace

// Clamped before the cast: a negative time would wrap to a huge unsigned one.
std::uint64_t cur_time() { return static_cast<std::uint64_t>(std::max<std::int64_t>(engine::Clock::wallMillis(), 0)); }

void setWallClockSource(WallClockMillis source) {
    engine::Clock::install(source ? std::make_shared<MillisFunctionClock>(source) : nullptr);
}
