#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "soak/fault_counts.hpp"
#include "soak/relay_link.hpp"
#include "soak/timing.hpp"
#include "torvinet/socket_ops.hpp"

namespace soak {

struct RelaySettings {
    std::uint16_t serverPort = 0;
    std::uint64_t seed = 0;
    // Fatal faults are injected only in [faultsFrom, faultsUntil); noise is always on.
    TimePoint faultsFrom{};
    TimePoint faultsUntil{};
};

// A loopback TCP proxy in front of the server that chops, delays, stalls, resets and spoils
// what passes through, on its own thread, from construction to destruction.
class Relay {
public:
    explicit Relay(const RelaySettings& settings);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    std::uint16_t port() const { return port_; }
    const FaultCounts& counts() const { return counts_; }

private:
    void run();
    void acceptClients();
    void scheduleFault(TimePoint now);

    const RelaySettings settings_;
    torvinet::unique_fd listener_;
    std::uint16_t port_ = 0;
    std::mt19937_64 random_;
    std::vector<std::unique_ptr<RelayLink>> links_;
    TimePoint nextFault_;
    bool pendingDropped_ = false;
    FaultCounts counts_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace soak
