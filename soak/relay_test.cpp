/*
 * Runs a whole Relay, thread included, between three clients and a listener that plays the server,
 * and checks that each connection carries its own data both ways.
 */
#include "soak/relay.hpp"

#include <sys/socket.h>

#include <vector>

#include <gtest/gtest.h>

#include "torvinet/tools/loopback.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/test_support.hpp"

namespace soak {
namespace {

using torvinet::unique_fd;

TEST(Relay, AcceptsClientsAndConnectsEachToTheServer) {
    const unique_fd listener = torvinet::tools::listen_loopback();
    const TimePoint now = SteadyClock::now();
    // The fault window starts and ends at the same moment, so it is empty and no fatal fault may
    // be counted.
    const Relay relay({torvinet::tools::bound_port(listener.get()), 3, now, now});

    std::vector<unique_fd> clients;
    std::vector<unique_fd> accepted;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(torvinet::tools::connect_loopback(relay.port()));
        unique_fd server;
        // Waiting for each accept before the next connect makes clients[i] and accepted[i] the two
        // ends of one link.
        ASSERT_TRUE(torvinet::tools::poll_until([&] {
            server = unique_fd(::accept(listener.get(), nullptr, nullptr));
            return server.valid();
        }));
        accepted.push_back(std::move(server));
    }
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::uint8_t> up = torvinet::tools::pattern(5000 + i);
        // More than the link's 64 KiB read buffer, so this direction takes several reads.
        const std::vector<std::uint8_t> down = torvinet::tools::pattern(70'000 + i);
        torvinet::tools::write_all(clients[i].get(), up);
        torvinet::tools::write_all(accepted[i].get(), down);
        EXPECT_EQ(torvinet::tools::read_bytes(accepted[i].get(), up.size()), up);
        EXPECT_EQ(torvinet::tools::read_bytes(clients[i].get(), down.size()), down);
    }
    EXPECT_EQ(relay.counts().links, 3u);
    EXPECT_EQ(relay.counts().fatal(), 0u);
}

}  // namespace
}  // namespace soak
