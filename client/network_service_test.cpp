/*
 * Starts the service twice against a loopback echo server, then stops it, checking that logger and
 * client survive the second start.
 */
#include "client/network_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/network_test_support.hpp"
#include "foundation/log.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

TEST(NetworkService, TwoStartsMakeOneLoggerAndKeepOneClient) {
    NetworkRig rig;
    EXPECT_TRUE(startNetworkService(rig.net));
    const auto logger = spdlog::get("log");
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(logready());

    // Capturing begins only after the first start, so the expected text holds just the second
    // start's two lines.
    LogCapture log;
    EXPECT_TRUE(startNetworkService(rig.net));
    EXPECT_EQ(spdlog::get("log"), logger);
    EXPECT_EQ(&gameLog(), logger.get());
    EXPECT_EQ(log.text(), "info Network::start\ninfo Network::start with client\n");

    ASSERT_TRUE(torvinet::tools::poll_until([&] {
        rig.pump();
        return rig.has(torvinet::id_connection);
    }));
    stopNetworkService(rig.net);
    EXPECT_FALSE(rig.hasClient());
}

}  // namespace
