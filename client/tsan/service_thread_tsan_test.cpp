// The service thread polls while the main thread sends, takes packets and moves between
// background and foreground, against an echo server on a third thread. Run under
// ThreadSanitizer, any unguarded access between them is reported.
#include "client/service_thread.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/network_echo_thread_test_support.hpp"
#include "client/network_test_support.hpp"

namespace {

constexpr int kMessages = 200;

std::vector<std::uint8_t> payloadOf(int i) {
    return {static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i), 0x5a};
}

TEST(ServiceThread, PollsWhileTheMainThreadSendsAndTakes) {
    EchoServerThread server;
    ServerOverride override("127.0.0.1", server.port(), server.pin());
    Network net;
    ServiceThread service(net, std::chrono::milliseconds(1));

    torvinet::packets taken;
    const auto take = [&] {
        for (auto& p : net.getPackets()) taken.push_back(std::move(p));
    };
    ASSERT_TRUE(torvinet::tools::poll_until([&] {
        take();
        return !taken.empty();
    }));
    ASSERT_EQ(taken.front().id, torvinet::id_connection);
    taken.clear();

    for (int i = 0; i < kMessages; ++i) {
        ASSERT_TRUE(net.send(makePacket(9, payloadOf(i))));
        if (i % 10 == 0) take();
        if (i % 50 == 0) {
            net.toBackground();
            bool restarted = true;
            EXPECT_TRUE(net.fromBackground(restarted));
            EXPECT_FALSE(restarted);
            EXPECT_EQ(net.address(), "127.0.0.1");
        }
    }
    ASSERT_TRUE(torvinet::tools::poll_until([&] {
        take();
        return taken.size() >= kMessages;
    }));
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kMessages));
    for (int i = 0; i < kMessages; ++i) EXPECT_EQ(taken[i].bytes, payloadOf(i)) << i;

    service.stop();
    EXPECT_EQ(net.address(), "");
}

}  // namespace
