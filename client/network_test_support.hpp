#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/network.hpp"
#include "engine/clock.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/scripted_server.hpp"
#include "torvinet/tools/shared_keys.hpp"

// Points Network's settings at a loopback server while it lives.
class ServerOverride {
public:
    ServerOverride(const std::string& host, std::uint16_t port, const torvinet::key_pin& pin)
        : host_(Network::kConnStr), port_(Network::kServerPort), pin_(Network::kServerPin) {
        Network::kConnStr = host;
        Network::kServerPort = port;
        Network::kServerPin = pin;
    }
    ~ServerOverride() {
        Network::kConnStr = host_;
        Network::kServerPort = port_;
        Network::kServerPin = pin_;
    }
    ServerOverride(const ServerOverride&) = delete;
    ServerOverride& operator=(const ServerOverride&) = delete;

private:
    std::string host_;
    std::uint16_t port_;
    torvinet::key_pin pin_;
};

inline torvinet::packet makePacket(std::uint8_t id, std::vector<std::uint8_t> bytes) {
    torvinet::packet p;
    p.id = id;
    p.bytes = std::move(bytes);
    return p;
}

// Leaves the descriptor number taken but makes every socket call on it fail with ENOTSOCK,
// which the transport raises as an error.
inline void replaceWithNonSocket(int fd) {
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, fd);
    ::close(devNull);
}

// A Network against a loopback echo server, with a manual engine clock installed; the test
// thread drives both.
class NetworkRig {
public:
    NetworkRig()
        : server_(torvinet::tools::make_scripted_server(torvinet::tools::server_mode::echo,
                                                        torvinet::tools::shared_keys())),
          override_("127.0.0.1", server_->port(), torvinet::tools::shared_keys().pin()) {
        engine::Clock::install(clock);
    }
    ~NetworkRig() { engine::Clock::install(nullptr); }
    NetworkRig(const NetworkRig&) = delete;
    NetworkRig& operator=(const NetworkRig&) = delete;

    // One server step and one queued poll; what the poll queued is taken into `taken`.
    void pump() {
        server_->poll();
        net.process(true);
        for (auto& p : net.getPackets()) taken.push_back(std::move(p));
    }
    bool pumpUntil(std::uint8_t id) {
        return torvinet::tools::poll_until([&] {
            pump();
            return has(id);
        });
    }
    bool has(std::uint8_t id) const {
        return std::any_of(taken.begin(), taken.end(), [id](const torvinet::packet& p) { return p.id == id; });
    }
    // Starts and polls until connected, noting the client's socket from the connection event.
    bool connect() {
        if (!net.start(Network::kConnStr) || !pumpUntil(torvinet::id_connection)) return false;
        socket = std::find_if(taken.begin(), taken.end(), [](const torvinet::packet& p) {
                     return p.id == torvinet::id_connection;
                 })->fd;
        return true;
    }
    bool hasClient() const { return !net.address().empty(); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    Network net;
    torvinet::packets taken;
    int socket = -1;

private:
    std::unique_ptr<torvinet::tools::scripted_server> server_;
    ServerOverride override_;
};
