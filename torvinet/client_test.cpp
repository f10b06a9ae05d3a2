/*
 * Tests the client over loopback sockets against scripted servers that behave well, fall silent or
 * break the protocol. client_rig builds a server and a client and polls them in turn, gathering
 * what process() returns in received, so the order of events can be checked. Time comes from a
 * manual clock that moves where a test advances it, which makes the time-out limits exact. Since
 * socket data may take several polls to arrive, tests wait with poll_until() for a condition.
 */
#include "torvinet/client.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "torvinet/ids.hpp"
#include "torvinet/tools/canned_server.hpp"
#include "torvinet/tools/echo_server.hpp"
#include "torvinet/tools/loopback.hpp"
#include "torvinet/tools/manual_clock.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/scripted_server.hpp"
#include "torvinet/tools/shared_keys.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tools::make_packet;
using tools::pattern;
using tools::server_mode;

constexpr std::int64_t kTimeout = 30000;

// A client against a scripted loopback server, both on one manual clock, polled in turn.
struct client_rig {
    explicit client_rig(server_mode mode, key_pin pin = tools::shared_keys().pin(),
                        std::size_t max_unsent = 2 * default_max_payload) {
        settings.peer.clock = clock;
        settings.heartbeat_interval = 1000;
        // Ten times the client's limit, 300000 ms, so that the server does not give up first in
        // the time-out tests.
        settings.timeout = kTimeout * 10;
        server = tools::make_scripted_server(mode, tools::shared_keys(), settings);
        peer_options options;
        options.clock = clock;
        options.max_unsent = max_unsent;
        c = std::make_unique<client>("127.0.0.1", server->port(), kTimeout, pin, options);
    }

    void poll_once() {
        // A test may have destroyed the server to stand for a lost peer; the client is still
        // polled.
        if (server) server->poll();
        packets batch = c->process();
        for (packet& p : batch) received.push_back(std::move(p));
    }
    // Looks at the packets of earlier polls too, so waiting for an id already received succeeds
    // after one round.
    bool pump_until(std::uint8_t id) {
        return tools::poll_until([&] {
            poll_once();
            return std::any_of(received.begin(), received.end(), [id](const packet& p) { return p.id == id; });
        });
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const packet& p : received) out.push_back(p.id);
        return out;
    }
    // Meant for echo mode; the reference cast throws std::bad_cast if the server is of another
    // type.
    tools::echo_server& echo() { return dynamic_cast<tools::echo_server&>(*server); }

    std::shared_ptr<tools::manual_clock> clock = std::make_shared<tools::manual_clock>();
    tools::script_settings settings;
    std::unique_ptr<tools::scripted_server> server;
    std::unique_ptr<client> c;
    packets received;
    tools::log_capture log;
};

TEST(Client, FullHandshakeThenPacketsBothWays) {
    client_rig rig(server_mode::echo);
    EXPECT_EQ(rig.c->send(make_packet(7, {1})), step_failed);  // refused before the key exchange
    ASSERT_TRUE(rig.pump_until(id_connection));
    EXPECT_THAT(rig.ids(), ElementsAre(id_connection));
    EXPECT_EQ(rig.received[0].fd, rig.c->fd);
    EXPECT_TRUE(rig.received[0].bytes.empty());
    EXPECT_EQ(rig.c->address(), "127.0.0.1");
    EXPECT_EQ(rig.c->connection->state, state_connected);

    // The sizes cover three length forms: 6 and 0 fit in one byte, 300 goes out as 0xFC 0x01 0x2C,
    // and 102400 as 0xFD 0x00 0x01 0x90 0x00. The empty payload also checks that a frame completes
    // with nothing after its length.
    const std::vector<packet> sent{make_packet(7, {0x00, 0x03, 0x00, 0x01, 0x00, 0x00}), make_packet(8, {}),
                                   make_packet(60, pattern(300)), make_packet(102, pattern(100 * 1024))};
    for (const packet& p : sent) ASSERT_EQ(rig.c->send(p), step_done);
    ASSERT_TRUE(tools::poll_until([&] {
        rig.poll_once();
        return rig.received.size() == 1 + sent.size();
    }));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(rig.received[1 + i].id, sent[i].id);
        EXPECT_EQ(rig.received[1 + i].bytes, sent[i].bytes);
        EXPECT_EQ(rig.received[1 + i].readPos, 0u);
    }
}

TEST(Client, HeartbeatsAreEchoedAndNeverReturned) {
    client_rig rig(server_mode::echo);
    ASSERT_TRUE(rig.pump_until(id_connection));
    torvinet::server& server = rig.echo().server();
    for (int beat = 0; beat < 40; ++beat) {
        // The clock stands still between advances, so the server's last receive equals now once
        // this beat's echo is in, and not before. Forty beats add up to 40 s, past the 30 s limit,
        // so the client must count heartbeats as received traffic.
        rig.clock->advance(1000ms);
        // The server beats, the client echoes, and the echo refreshes the server's last receive.
        ASSERT_TRUE(tools::poll_until([&] {
            rig.poll_once();
            return server.connections.begin()->second.last_receive == rig.clock->now();
        }));
    }
    EXPECT_THAT(rig.ids(), ElementsAre(id_connection));  // no heartbeat and, 40 s on, no time-out
}

TEST(Client, SilentServerTimesOutOnlyPastTheTimeout) {
    client_rig rig(server_mode::silence);
    ASSERT_TRUE(tools::poll_until([&] {
        rig.poll_once();
        return rig.c->connection->state == state_initiated;
    }));
    // The clock has not moved since the connection was made, so this lands on exactly 30000 ms of
    // silence, which the strict comparison still allows; the extra millisecond tips it over.
    rig.clock->advance(std::chrono::milliseconds(kTimeout));
    rig.poll_once();
    EXPECT_TRUE(rig.received.empty());
    rig.clock->advance(1ms);
    rig.poll_once();
    EXPECT_THAT(rig.ids(), ElementsAre(id_timeout));
    rig.poll_once();  // every poll in the same silence reports it again
    EXPECT_THAT(rig.ids(), ElementsAre(id_timeout, id_timeout));
    // A time-out is an event and not an end: the state is unchanged, and leaving is up to the
    // owner.
    EXPECT_EQ(rig.c->connection->state, state_initiated);
}

TEST(Client, HeartbeatsDoNotKeepAnUnfinishedHandshakeAlive) {
    // Versions agree, a heartbeat follows, and the key offer never comes.
    tools::canned_server server(0, {0x01, 0x01, 0x01, id_heartbeat});
    auto clock = std::make_shared<tools::manual_clock>();
    peer_options options;
    options.clock = clock;
    client c("127.0.0.1", server.port(), kTimeout, tools::shared_keys().pin(), options);
    packets received;
    const auto poll_once = [&] {
        server.poll();
        for (packet& p : c.process()) received.push_back(std::move(p));
    };
    ASSERT_TRUE(tools::poll_until([&] {
        poll_once();
        return c.connection->state == state_versioned;
    }));
    clock->advance(20s);
    ASSERT_TRUE(tools::poll_until([&] {
        poll_once();
        return c.connection->last_receive == clock->now();
    }));
    clock->advance(std::chrono::milliseconds(kTimeout) - 20s);  // 10 s after the heartbeat
    poll_once();
    EXPECT_TRUE(received.empty());
    // After this, 30.001 s have passed since creation but 10.001 s since the heartbeat, so the
    // time-out must come from the creation test in silent_too_long().
    clock->advance(1ms);
    poll_once();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, id_timeout);
}

TEST(Client, RefusedTransportVersionIsReportedThenTheConnectionEnds) {
    const struct {
        server_mode mode;
        std::uint8_t reported;
    } cases[] = {{server_mode::wrong_version, 2}, {server_mode::two_byte_version, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        client_rig rig(c.mode);
        ASSERT_TRUE(rig.pump_until(id_disconnection));
        // The version event has to come first, since fail() appends the disconnection to what the
        // poll has gathered.
        EXPECT_THAT(rig.ids(), ElementsAre(id_version, id_disconnection));
        EXPECT_EQ(rig.received[0].bytes, bytes{c.reported});
        EXPECT_TRUE(rig.c->process().empty());
    }
}

TEST(Client, RefusedKeyOffersEndTheConnection) {
    key_pin wrong = tools::shared_keys().pin();
    // One flipped bit in the last byte: the comparison must cover the whole pin.
    wrong[31] ^= 0x80;
    const struct {
        const char* name;
        server_mode mode;
        key_pin pin;
        const char* logged;
    } cases[] = {
        {"wrong pin", server_mode::echo, wrong, "Server key does not match the pin"},
        {"empty key", server_mode::empty_key, tools::shared_keys().pin(), "Server offered no key"},
        {"application packet before the key", server_mode::app_before_key, tools::shared_keys().pin(),
         "before the handshake completed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client_rig rig(c.mode, c.pin);
        ASSERT_TRUE(rig.pump_until(id_disconnection));
        // No connection event may come before the end, as the key exchange did not complete.
        EXPECT_THAT(rig.ids(), ElementsAre(id_disconnection));
        EXPECT_THAT(rig.log.lines, HasSubstr(c.logged));
        EXPECT_EQ(rig.c->connection->state, state_disconnected);
    }
}

TEST(Client, PeerWritingOneBytePerWriteStillYieldsWholeFrames) {
    client_rig rig(server_mode::byte_per_write);
    ASSERT_TRUE(rig.pump_until(id_connection));
    // Three hundred bytes need a three-byte length, so frames can be cut inside the length as well
    // as inside the payload and must be put together again across reads.
    rig.c->send(make_packet(9, pattern(300)));
    rig.c->send(make_packet(10, {0xAB}));
    ASSERT_TRUE(rig.pump_until(10));
    ASSERT_THAT(rig.ids(), ElementsAre(id_connection, 9, 10));
    EXPECT_EQ(rig.received[1].bytes, pattern(300));
    EXPECT_EQ(rig.received[2].bytes, bytes{0xAB});
}

TEST(Client, StreamFaultsAfterAPacketYieldThePacketThenDisconnection) {
    // The huge length, 1099511627776, is 2 to the power 40, too large for the four-byte form, so
    // it takes the nine-byte prefix.
    const struct {
        server_mode mode;
        const char* logged;
    } cases[] = {
        {server_mode::ff_prefix, "Invalid intro byte!"},
        {server_mode::huge_length, "Frame length 1099511627776 above the maximum"},
        {server_mode::drop_mid_frame, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        client_rig rig(c.mode);
        ASSERT_TRUE(rig.pump_until(id_connection));
        rig.c->send(make_packet(7, {4, 5, 6}));
        ASSERT_TRUE(rig.pump_until(id_disconnection));
        // The fault can be read in the same poll as packet 7, which must still be handed over
        // ahead of the disconnection.
        EXPECT_THAT(rig.ids(), ElementsAre(id_connection, 7, id_disconnection));
        EXPECT_EQ(rig.received[1].bytes, (bytes{4, 5, 6}));
        EXPECT_THAT(rig.log.lines, HasSubstr(c.logged));
        EXPECT_TRUE(rig.c->process().empty());
    }
}

TEST(Client, LostServerEndsTheConnectionAtOnce) {
    client_rig rig(server_mode::echo);
    ASSERT_TRUE(rig.pump_until(id_connection));
    rig.server.reset();
    ASSERT_TRUE(rig.pump_until(id_disconnection));
    EXPECT_THAT(rig.ids(), ElementsAre(id_connection, id_disconnection));
}

TEST(Client, RefusedConnectEndsAtOnceWithoutWaitingForTheTimeout) {
    std::uint16_t port = 0;
    {
        // The listener closes at the end of this block, leaving a port number with nothing
        // listening on it.
        const unique_fd closed = tools::listen_loopback();
        port = tools::bound_port(closed.get());
    }
    auto clock = std::make_shared<tools::manual_clock>();
    peer_options options;
    options.clock = clock;
    client c("127.0.0.1", port, kTimeout, tools::shared_keys().pin(), options);
    packets received;
    ASSERT_TRUE(tools::poll_until([&] {
        received = c.process();
        return !received.empty();
    }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, id_disconnection);
}

TEST(Client, UnsentBytesOverTheLimitFailAndTheNextPollReportsDisconnection) {
    client_rig rig(server_mode::echo, tools::shared_keys().pin(), 256 * 1024);
    ASSERT_TRUE(rig.pump_until(id_connection));
    int sent = step_done;
    // The server is not polled here, so its side stops reading, the socket buffers fill and the
    // rest piles up as unsent bytes. The loop can offer up to 2000 times 64 KiB, 125 MiB, far
    // above the 256 KiB limit.
    for (int i = 0; i < 2000 && sent == step_done; ++i) sent = rig.c->send(make_packet(7, pattern(64 * 1024)));
    EXPECT_EQ(sent, step_failed);
    EXPECT_THAT(rig.log.lines, HasSubstr("Unsent bytes to 127.0.0.1 over the limit of 262144"));
    const packets next = rig.c->process();  // the server is not polled: nothing drains
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].id, id_disconnection);
}

TEST(Client, DisconnectForgetsTheConnection) {
    client_rig rig(server_mode::echo);
    ASSERT_TRUE(rig.pump_until(id_connection));
    rig.c->disconnect();
    EXPECT_EQ(rig.c->fd, -1);
    EXPECT_EQ(rig.c->connection, nullptr);
    EXPECT_TRUE(rig.c->process().empty());
    EXPECT_EQ(rig.c->send(make_packet(7, {})), step_failed);
    EXPECT_EQ(rig.c->address(), "");
    rig.c->disconnect();
}

}  // namespace
}  // namespace torvinet
