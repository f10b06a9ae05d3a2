#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/global.hpp"
#include "client/network.hpp"
#include "client/network_test_support.hpp"
#include "client/networked_layer.hpp"
#include "client/screen_factory.hpp"
#include "engine/scene.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "engine/testing/engine_harness.hpp"
#include "foundation/setting.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "platform/plugins/desktop_plugins.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/server.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/shared_keys.hpp"

// A screen that keeps what reaches it.
class TestScreen : public NetworkedLayer {
public:
    struct Received {
        std::uint8_t id;
        std::uint32_t readPos;
        torvinet::packet packet;
    };

    static TestScreen* create(std::string label = "screen", bool acceptsInvites = false) {
        return createScreen<TestScreen>(std::move(label), acceptsInvites);
    }

    using NetworkedLayer::init;
    bool init(std::string name, bool accepts) {
        label = std::move(name);
        acceptsInvites = accepts;
        return setUp();
    }
    void processNetwork(torvinet::packet& packet) override { received.push_back({packet.id, packet.readPos, packet}); }
    bool acceptGlobalMessages() override { return acceptsInvites; }
    void deinit() override { ++deinitCalls; }

    std::vector<std::uint8_t> ids() const {
        std::vector<std::uint8_t> out;
        for (const auto& r : received) out.push_back(r.id);
        return out;
    }

    std::string label;
    bool acceptsInvites = false;
    int deinitCalls = 0;
    std::vector<Received> received;
};

// A fresh session for each test: an engine with a manual clock, the stored settings in a
// folder of their own, the desktop platform and plugins, Global as at start, the log captured.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        Setting::ud().open(dir / "store.kv");
        Setting::setPlatform({{}, {}, [] { return std::string("1.0"); }});
        platform::desktop::reset();
        platform::plugins::desktop::reset();
        engine::MainThreadQueue::instance().drain();
        Global::reset();
    }
    ~SessionTest() override {
        Global::reset();
        Setting::setPlatform({});
    }

    // A first screen, current and running, as the launch leaves it.
    TestScreen* startWith(TestScreen* screen) {
        Global::getInstance();
        Global::setNetworkedLayer(screen);
        engine.runScene(screen);
        return screen;
    }

    engine::test::EngineHarness engine;
    engine::testing::TempDir dir;
    LogCapture log;
};

// The server half of a real connection on loopback, with a Network that Global talks through
// while this lives; the server keeps what the client sends.
class LoopbackSession {
public:
    explicit LoopbackSession(engine::test::EngineHarness& engine)
        : server_(0, keys().public_path(), keys().private_path(), 10'000, 30'000, "", "127.0.0.1"),
          session_(engine, network, [this] { pollServer(); }, server_.port(), keys().pin()) {
        Global::net = &network;
    }
    ~LoopbackSession() {
        network.stop();
        Global::net = &net_impl;
    }
    LoopbackSession(const LoopbackSession&) = delete;
    LoopbackSession& operator=(const LoopbackSession&) = delete;

    void pump() { session_.pump(); }
    template <class Done>
    bool pumpUntil(Done done) {
        return session_.pumpUntil(done);
    }
    // Until the server holds the connection and the dispatch has handed on the client's
    // connection event.
    bool connect() {
        return session_.connect([&] { return clientSocket >= 0; });
    }
    void push(torvinet::packet packet) { server_.send(clientSocket, std::move(packet)); }
    void dropClient() { server_.disconnect(clientSocket); }
    bool receivedFromClient(std::uint8_t id) const {
        for (const auto& p : fromClient)
            if (p.id == id) return true;
        return false;
    }

    Network network;
    std::vector<torvinet::packet> fromClient;
    int clientSocket = -1;

private:
    static const torvinet::key_files& keys() { return torvinet::tools::shared_keys(); }

    void pollServer() {
        for (auto& p : server_.process(true)) {
            if (p.id == torvinet::id_connection) clientSocket = p.fd;
            if (torvinet::is_application_id(p.id)) fromClient.push_back(std::move(p));
        }
    }

    torvinet::server server_;
    testkit::LoopbackSession session_;
};
