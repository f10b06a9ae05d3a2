#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "torvinet/client.hpp"
#include "torvinet/key_pin.hpp"
#include "torvinet/packet.hpp"

// The connection to the game server, shared by the network service's thread (start, process,
// stop) and the main thread (send, getPackets, background steps). One recursive lock around
// every operation serialises the two threads, so the transport needs no locking of its own.
class Network {
public:
    // Where start connects: build-time defaults that the desktop host and tests may replace
    // before the first start.
    static std::string kConnStr;
    static std::uint16_t kServerPort;
    static torvinet::key_pin kServerPin;

    static constexpr std::int64_t kConnTimeoutMs = 30'000;
    static constexpr std::chrono::seconds kBackgroundTimeMax{120};

    // A running client is kept (true): the service's start entry and the main thread's
    // foreground step may both start one at launch.
    bool start(const std::string& host);
    void stop();
    // A transport error counts as a lost connection: the next poll reports "ID_DISCONNECTION".
    bool send(torvinet::packet packet);
    std::string address() const;

    // One poll. Queued packets wait for getPackets; unqueued ones are returned.
    torvinet::packets process(bool queue);
    torvinet::packets getPackets();

    void toBackground();
    bool fromBackground(bool& restarted);

private:
    bool backgroundLimitPassed() const;

    mutable std::recursive_mutex mutex_;
    std::unique_ptr<torvinet::client> client_;
    torvinet::packets pending_;
    bool inBackground_ = false;
    std::int64_t backgroundSinceNanos_ = 0;
};

// The process's one Network.
extern Network net_impl;
