/*
 * Exercises Network against a loopback echo server, from operations without a client through
 * connecting, sending, restarting and timing out. NetworkRig steps server and client on the test
 * thread and gathers received packets in taken, which the tests search by id. LogCapture shows
 * which branch Network took, so the point where a test creates it decides which lines are
 * expected.
 */
#include "client/network.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/network_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "torvinet/log.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::uint8_t kLogin = 9;

TEST(Network, OperationsWithoutClientLogAndReportNothing) {
    Network net;
    LogCapture log;
    EXPECT_TRUE(net.process(true).empty());
    EXPECT_TRUE(net.process(false).empty());
    EXPECT_TRUE(net.getPackets().empty());
    EXPECT_FALSE(net.send(makePacket(kLogin, {1})));
    EXPECT_EQ(net.address(), "");
    net.stop();
    // The process and getPackets calls add no line; send, address and stop add one each, in call
    // order.
    EXPECT_EQ(log.text(),
              "error Network::send with no client!\n"
              "error Tried to get address without client!\n"
              "info Network::stop without client\n");
}

TEST(Network, StartsConnectsHandsOverEchoesInOrderOnceAndStops) {
    NetworkRig rig;
    LogCapture log;
    ASSERT_TRUE(rig.connect());
    EXPECT_EQ(rig.net.address(), "127.0.0.1");

    // The ids run from 9 to 13 and each packet's first byte repeats its id, so a payload paired
    // with the wrong id would show.
    for (std::uint8_t id = kLogin; id < kLogin + 5; ++id) ASSERT_TRUE(rig.net.send(makePacket(id, {id, 0})));
    ASSERT_TRUE(rig.pumpUntil(kLogin + 4));
    std::vector<int> ids;
    for (const auto& p : rig.taken) ids.push_back(p.id);
    EXPECT_THAT(ids, ::testing::ElementsAre(torvinet::id_connection, 9, 10, 11, 12, 13));
    // Index 0 is the connection event, so index 3 is the third echo, id 11.
    EXPECT_EQ(rig.taken[3].bytes, (std::vector<std::uint8_t>{11, 0}));
    EXPECT_TRUE(rig.net.getPackets().empty());

    rig.net.stop();
    EXPECT_FALSE(rig.hasClient());
    EXPECT_THAT(log.text(), HasSubstr("info Network::start\ninfo Connecting to 127.0.0.1\n"));
    EXPECT_THAT(log.text(), HasSubstr("info Network::stop with client\n"));
}

TEST(Network, StartWithRunningClientKeepsIt) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    LogCapture log;
    EXPECT_TRUE(rig.net.start(Network::kConnStr));
    EXPECT_EQ(log.text(), "info Network::start\ninfo Network::start with client\n");

    // Drops the first connection event, so one appearing later would mean that the second start
    // had reconnected.
    rig.taken.clear();
    ASSERT_TRUE(rig.net.send(makePacket(kLogin, {7})));
    ASSERT_TRUE(rig.pumpUntil(kLogin));
    EXPECT_FALSE(rig.has(torvinet::id_connection));
}

TEST(Network, FailedStartIsLoggedAndLeavesNoClient) {
    Network net;
    LogCapture log;
    EXPECT_FALSE(net.start(""));
    EXPECT_THAT(log.text(), HasSubstr("info Network::start\nerror Failed to start network: "));
    EXPECT_THAT(log.text(), Not(HasSubstr("Connecting to")));
    EXPECT_EQ(net.address(), "");
}

TEST(Network, TransportLogReachesTheGameLogOnceStarted) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    LogCapture log;
    torvinet::log_event(torvinet::log_level::error, "Key exchange failed");
    torvinet::log_event(torvinet::log_level::info, "trace");
    EXPECT_EQ(log.text(), "error Key exchange failed\ninfo trace\n");
}

TEST(Network, OneClockDrivesTheSilenceTimeOut) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    // The clock stops exactly at the limit, where no time-out is due yet; one more millisecond
    // (1'000'000 ns) crosses it.
    rig.clock->advance(Network::kConnTimeoutMs / 1000.0);
    rig.pump();
    EXPECT_FALSE(rig.has(torvinet::id_timeout));
    rig.clock->advanceNanos(1'000'000);
    rig.pump();
    EXPECT_TRUE(rig.has(torvinet::id_timeout));
}

}  // namespace
