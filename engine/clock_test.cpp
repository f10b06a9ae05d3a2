/*
 * Checks that the static readers follow whichever clock is installed, with a manual clock for
 * exact values, and that null brings real time back. The installed clock is shared by the whole
 * process, so a test must not leave its own behind.
 */
#include "engine/clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace engine {
namespace {

// Puts the system clock back whatever the test does.
class ClockTest : public ::testing::Test {
protected:
    ~ClockTest() override { Clock::install(nullptr); }
};

TEST_F(ClockTest, StaticReadersFollowTheInstalledManualClock) {
    auto manual = std::make_shared<ManualClock>(1'600'000'000.5);
    Clock::install(manual);
    EXPECT_DOUBLE_EQ(Clock::wallSeconds(), 1'600'000'000.5);
    EXPECT_EQ(Clock::wallMillis(), 1'600'000'000'500);
    EXPECT_EQ(Clock::monotonicMillis(), 0);

    // 1'600'000'000.5 s plus 120.5 s makes 1'600'000'121 s on the wall; monotonic time started at
    // zero and reads 120.5 s.
    manual->advance(120.5);
    EXPECT_EQ(Clock::wallMillis(), 1'600'000'121'000);
    EXPECT_EQ(Clock::monotonicMillis(), 120'500);
    EXPECT_DOUBLE_EQ(Clock::monotonicSeconds(), 120.5);

    manual->setWallSeconds(10);
    manual->advance(-5);
    EXPECT_EQ(Clock::wallMillis(), 10'000) << "setting the wall clock leaves monotonic time alone";
    EXPECT_EQ(Clock::monotonicMillis(), 120'500);
}

TEST_F(ClockTest, InstallingNullRestoresTheSystemClock) {
    Clock::install(std::make_shared<ManualClock>(0));
    EXPECT_LT(Clock::wallSeconds(), 1);
    Clock::install(nullptr);
    const double systemNow =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two readings are taken at different moments, hence a tolerance.
    EXPECT_NEAR(Clock::wallSeconds(), systemNow, 5.0);
}

}  // namespace
}  // namespace engine
