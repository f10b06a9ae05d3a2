#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "client/global.hpp"
#include "client/network.hpp"
#include "client/network_test_support.hpp"
#include "engine/testing/engine_harness.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "torvinet/key_pin.hpp"
#include "torvinet/tools/poll_until.hpp"

namespace testkit {

// The session's Network pointed at a game server on loopback while this lives, all driven
// from the test thread: each pump is one server step, one network-service poll and one engine
// frame, so the engine's clock never runs ahead of a server that is still answering.
class LoopbackSession {
public:
    LoopbackSession(engine::test::EngineHarness& engine, Network& network, std::function<void()> serverStep,
                    std::uint16_t port, const torvinet::key_pin& pin)
        : engine_(engine), network_(network), serverStep_(std::move(serverStep)), override_("127.0.0.1", port, pin) {}
    LoopbackSession(const LoopbackSession&) = delete;
    LoopbackSession& operator=(const LoopbackSession&) = delete;

    void pump() {
        serverStep_();
        network_.process(true);
        engine_.stepFrames(1);
    }
    template <class Done>
    bool pumpUntil(Done done) {
        return torvinet::tools::poll_until([&] {
            pump();
            return done();
        });
    }
    // Starts the network and pumps until the dispatch has handed on its connection event and
    // `ready` holds.
    bool connect(const std::function<bool()>& ready = [] { return true; }) {
        Global::getInstance();
        return network_.start(Network::kConnStr) &&
               pumpUntil([&] { return ready() && log_.text().find("Received ID_CONNECTION") != std::string::npos; });
    }

    Network& network() { return network_; }

private:
    engine::test::EngineHarness& engine_;
    Network& network_;
    std::function<void()> serverStep_;
    ServerOverride override_;
    LogCapture log_;
};

}  // namespace testkit
