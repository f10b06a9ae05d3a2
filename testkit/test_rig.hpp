#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/serializer_messages_account.hpp"
#include "testkit/scripted_server.hpp"
#include "torvinet/client.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/time_source.hpp"
#include "torvinet/tools/poll_until.hpp"

namespace testkit::loopback {

inline constexpr std::int64_t kClientTimeoutMs = 30000;

// A message with a text body (8), for replies and pushes that only need to be told apart.
inline torvinet::packet statusMessage(std::string text) {
    torvinet::packet p;
    Serializer::status(true, p, text);
    return p;
}

// A real transport client pinned to the server's key, polled by the test.
struct TestClient {
    TestClient(const ScriptedServer& server, const std::shared_ptr<const torvinet::time_source>& clock)
        : client("127.0.0.1", server.port(), kClientTimeoutMs, server.pin(), torvinet::peer_options{.clock = clock}) {}

    std::vector<torvinet::packet> of(std::uint8_t id) const {
        std::vector<torvinet::packet> found;
        std::copy_if(received.begin(), received.end(), std::back_inserter(found),
                     [id](const torvinet::packet& p) { return p.id == id; });
        return found;
    }
    bool has(std::uint8_t id) const { return !of(id).empty(); }

    torvinet::client client;
    torvinet::packets received;
};

// A scripted server and its clients, all on one clock. The test thread polls the clients and,
// unless the server serves on its own thread, the server too.
class Rig {
public:
    enum class Mode { polled, threaded };

    explicit Rig(Mode mode = Mode::polled,
                 std::shared_ptr<const torvinet::time_source> clock = torvinet::steady_time())
        : server(Script{}, ServerOptions{.clock = clock}), clock_(std::move(clock)), mode_(mode) {
        if (mode_ == Mode::threaded) server.start();
    }

    void pump() {
        if (mode_ == Mode::polled) server.poll();
        for (auto& c : clients_) {
            for (torvinet::packet& p : c->client.process()) c->received.push_back(std::move(p));
        }
    }
    template <class Done>
    bool pumpUntil(Done done) {
        return torvinet::tools::poll_until([&] {
            pump();
            return done();
        });
    }
    // A new client, not yet through the handshake.
    TestClient& open() { return *clients_.emplace_back(std::make_unique<TestClient>(server, clock_)); }
    // A new client once both ends have finished the handshake: the client reports it before
    // the server has read its key reply.
    TestClient& connect() {
        const std::size_t before = server.handshakeCount();
        TestClient& c = open();
        EXPECT_TRUE(pumpUntil([&] { return c.has(torvinet::id_connection) && server.handshakeCount() > before; }))
            << "no handshake";
        return c;
    }
    // Pumps until the client holds `count` packets of the id.
    bool awaitReplies(const TestClient& c, std::uint8_t id, std::size_t count = 1) {
        return pumpUntil([&] { return c.of(id).size() >= count; });
    }

    ScriptedServer server;

private:
    std::shared_ptr<const torvinet::time_source> clock_;
    Mode mode_;
    std::vector<std::unique_ptr<TestClient>> clients_;
};

}  // namespace testkit::loopback
