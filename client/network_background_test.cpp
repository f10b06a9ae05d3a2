/*
 * Checks how long a connection outlives the app's move to the background and what happens on the
 * return. Each test connects a rig, moves its clock by hand and polls, then looks at whether the
 * client still exists and what was logged. The limit is applied during a poll, so advancing the
 * clock alone stops nothing.
 */
#include "client/network.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/network_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

using ::testing::HasSubstr;

// The limit of 120 seconds in nanoseconds, 120'000'000'000, so the cases can go a single
// nanosecond past it.
constexpr std::int64_t kLimitNanos = std::chrono::nanoseconds(Network::kBackgroundTimeMax).count();

struct BackgroundCase {
    const char* name;
    bool inBackground;
    std::int64_t awayNanos;
    bool pollThrows;
    bool stopped;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class BackgroundLimit : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundLimit, StopsOnlyStrictlyPastTheLimit) {
    const BackgroundCase& c = GetParam();
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    // Drops the packets of the connection phase, so the check at the end sees only what the later
    // poll brought.
    rig.taken.clear();
    if (c.inBackground) rig.net.toBackground();
    rig.clock->advanceNanos(c.awayNanos);
    // The socket is replaced only after the connection is up, so the poll below is the call that
    // meets the error.
    if (c.pollThrows) replaceWithNonSocket(rig.socket);

    LogCapture log;
    rig.pump();
    EXPECT_EQ(rig.hasClient(), !c.stopped);
    EXPECT_EQ(log.text().find("Network::stop with client") != std::string::npos, c.stopped) << log.text();
    EXPECT_EQ(log.text().find("error torvinet error: ") != std::string::npos, c.pollThrows) << log.text();
    // What the stopping poll received (the silence time-out, minutes having passed) still
    // reaches the main thread.
    if (!c.pollThrows) {
        EXPECT_TRUE(rig.has(torvinet::id_timeout));
    }
}

// The pairs at the limit and one nanosecond past it show that a throwing poll does not change the
// decision. The last case is away ten times the limit but never called toBackground, so it keeps
// its client.
INSTANTIATE_TEST_SUITE_P(
    Network, BackgroundLimit,
    ::testing::Values(BackgroundCase{"AtTheLimit", true, kLimitNanos, false, false},
                      BackgroundCase{"JustPast", true, kLimitNanos + 1, false, true},
                      BackgroundCase{"ThrowingPollAtTheLimit", true, kLimitNanos, true, false},
                      BackgroundCase{"ThrowingPollJustPast", true, kLimitNanos + 1, true, true},
                      BackgroundCase{"InForegroundLongAfter", false, 10 * kLimitNanos, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Network, ReturningFromBackgroundLiftsTheLimit) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    rig.net.toBackground();
    rig.clock->advance(60);
    bool restarted = true;
    EXPECT_TRUE(rig.net.fromBackground(restarted));
    // In all 660 seconds have passed since toBackground, far more than 120, so the client survives
    // only because fromBackground cleared the background state.
    rig.clock->advance(600);
    rig.pump();
    EXPECT_TRUE(rig.hasClient());
}

TEST(Network, FromBackgroundWithClientKeepsTheConnection) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    rig.net.toBackground();
    LogCapture log;
    // Starts with the opposite of the expected value, so the check fails if fromBackground leaves
    // it unwritten.
    bool restarted = true;
    EXPECT_TRUE(rig.net.fromBackground(restarted));
    EXPECT_FALSE(restarted);
    EXPECT_EQ(log.text(), "info Network::fromBackground with client\n");

    rig.taken.clear();
    ASSERT_TRUE(rig.net.send(makePacket(9, {1})));
    EXPECT_TRUE(rig.pumpUntil(9));
    // A reply without a second connection event shows that the old connection carried it.
    EXPECT_FALSE(rig.has(torvinet::id_connection));
}

TEST(Network, FromBackgroundWithoutClientReportsANewStart) {
    struct Case {
        std::string host;
        bool started;
    };
    // The empty host makes start fail, yet restarted must still be true: it reports that a new
    // start was attempted, not that it succeeded.
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"", false}}) {
        SCOPED_TRACE(c.host);
        NetworkRig rig;
        Network::kConnStr = c.host;
        LogCapture log;
        bool restarted = false;
        EXPECT_EQ(rig.net.fromBackground(restarted), c.started);
        EXPECT_TRUE(restarted);
        EXPECT_THAT(log.text(), HasSubstr("info Network::fromBackground without client\ninfo Network::start\n"));
        if (c.started) {
            EXPECT_TRUE(rig.pumpUntil(torvinet::id_connection));
        } else {
            EXPECT_THAT(log.text(), HasSubstr("error Failed to start network: "));
        }
    }
}

}  // namespace
