#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "torvinet/keys.hpp"
#include "torvinet/tools/echo_server.hpp"

namespace soak {

// The real server half echoing every application packet, polled on its own thread whenever
// one of its sockets has something (or at the latest every few milliseconds, for heartbeats
// and time-outs), from construction to destruction.
class ServerPump {
public:
    ServerPump(const torvinet::key_files& keys, const torvinet::tools::script_settings& settings);
    ~ServerPump();
    ServerPump(const ServerPump&) = delete;
    ServerPump& operator=(const ServerPump&) = delete;

    std::uint16_t port() const { return port_; }
    // Transport errors raised while serving.
    std::uint64_t errors() const { return errors_; }

private:
    void run();
    void waitForTraffic();

    torvinet::tools::echo_server server_;
    const std::uint16_t port_;
    std::atomic<std::uint64_t> errors_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace soak
