/*
 * Breaks the socket underneath a connected Network and checks that send and stop do not throw. A
 * failed send returns false, and the loss then arrives as a packet from the next poll.
 */
#include "client/network.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <sys/socket.h>

#include "client/network_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

using ::testing::HasSubstr;

struct DeadSocketCase {
    const char* name;
    std::function<void(int)> kill;
    // Tells the two ways of failing apart: a raised error must be logged by Network, while a plain
    // failed send must log no transport error.
    bool transportRaises;
};

TEST(Network, SendOnADeadSocketFailsQuietlyAndTheNextPollReportsTheLoss) {
    const DeadSocketCase cases[] = {
        {"shut down", [](int fd) { ::shutdown(fd, SHUT_RDWR); }, false},
        {"not a socket", replaceWithNonSocket, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkRig rig;
        ASSERT_TRUE(rig.connect());
        rig.taken.clear();
        c.kill(rig.socket);

        LogCapture log;
        bool sent = true;
        EXPECT_NO_THROW(sent = rig.net.send(makePacket(9, {1, 2})));
        EXPECT_FALSE(sent);
        EXPECT_EQ(log.text().find("error torvinet error: ") != std::string::npos, c.transportRaises) << log.text();

        rig.pump();
        // Exactly one packet is expected, so the loss is reported once and nothing else comes with
        // it.
        ASSERT_EQ(rig.taken.size(), 1u);
        EXPECT_EQ(rig.taken[0].id, torvinet::id_disconnection);
    }
}

TEST(Network, StopAfterTheSocketWasClosedUnderItLogsAndLeavesNoClient) {
    NetworkRig rig;
    ASSERT_TRUE(rig.connect());
    ::close(rig.socket);

    LogCapture log;
    // disconnect raises on the closed descriptor, but stop catches it, logs it and still releases
    // the client.
    EXPECT_NO_THROW(rig.net.stop());
    EXPECT_THAT(log.text(), HasSubstr("info Network::stop with client\nerror torvinet error: "));
    EXPECT_FALSE(rig.hasClient());
}

}  // namespace
