#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// Time steps that differ by less than this count as equal, so a run of frame-sized steps that
// adds up to an interval fires on time despite rounding.
inline constexpr double kTimeEpsilon = 1e-6;

// The one source of time: frames and every "now" the game reads come from the installed clock.
// The static readers may be called from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::int64_t epochNanos() const = 0;   // wall-clock time since the Unix epoch
    virtual std::int64_t steadyNanos() const = 0;  // monotonic, arbitrary origin

    // Null puts the system clock back.
    static void install(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> installed();

    static double wallSeconds();
    static std::int64_t wallMillis();
    static std::int64_t monotonicMillis();
    static double monotonicSeconds();
};

class SystemClock final : public Clock {
public:
    std::int64_t epochNanos() const override;
    std::int64_t steadyNanos() const override;
};

// Moves only when told, so tests can cover minutes of game time in microseconds.
class ManualClock final : public Clock {
public:
    static constexpr double kDefaultStartSeconds = 1'700'000'000.0;

    explicit ManualClock(double startWallSeconds = kDefaultStartSeconds);

    std::int64_t epochNanos() const override { return epochNanos_.load(); }
    std::int64_t steadyNanos() const override { return steadyNanos_.load(); }

    // Moves wall and monotonic time together; negative amounts are ignored.
    void advanceNanos(std::int64_t nanos);
    void advance(double seconds);
    // Sets the wall clock alone, as a user changing the device time would.
    void setWallSeconds(double seconds);

private:
    std::atomic<std::int64_t> epochNanos_;
    std::atomic<std::int64_t> steadyNanos_{0};
};

}  // namespace engine
