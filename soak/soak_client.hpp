#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <tuple>

#include "client/network.hpp"
#include "client/service_thread.hpp"
#include "soak/ledger.hpp"
#include "soak/timing.hpp"

namespace soak {

struct ClientCounts {
    std::uint64_t connections = 0;
    std::uint64_t disconnections = 0;  // "ID_DISCONNECTION" reported
    std::uint64_t timeouts = 0;        // "ID_TIMEOUT" reported
    std::uint64_t handshakeTimeouts = 0;  // of those, before the connection was made
    std::uint64_t recoveries = 0;      // connected again after one of those
    std::uint64_t sendFailures = 0;
    std::uint64_t lateEvents = 0;  // events of a connection already given up
    // What the transport must never do:
    std::uint64_t unreportedSendFailures = 0;  // a failed send with no lost connection reported after it
    std::uint64_t unexpectedPackets = 0;
    std::uint64_t failedStarts = 0;

    template <typename Self>
    static auto fields(Self& self) {
        return std::tie(self.connections, self.disconnections, self.timeouts, self.handshakeTimeouts, self.recoveries, self.sendFailures,
                        self.lateEvents, self.unreportedSendFailures, self.unexpectedPackets, self.failedStarts);
    }
    ClientCounts& operator+=(const ClientCounts& other);
    std::uint64_t transportFaults() const { return unreportedSendFailures + unexpectedPackets + failedStarts; }
};

// One game client on the real path: a Network polled by its own service thread, driven from
// the caller's thread as the game's main thread drives it. On a lost or silent connection it
// does what the game does (stop), then reconnects at once and carries on numbering.
class SoakClient {
public:
    static constexpr std::uint64_t kWindow = 8;  // requests in flight at most
    static constexpr int kBurst = 3;             // requests per step at most

    explicit SoakClient(std::uint32_t id);

    // Takes what the service thread queued, then sends some requests when `sending`.
    void step(TimePoint now, bool sending, std::mt19937_64& random);
    // Connected, with nothing in flight.
    bool settled() const { return connected_ && ledger_.inFlight() == 0 && !needStart_; }

    const Ledger& ledger() const { return ledger_; }
    const ClientCounts& counts() const { return counts_; }

private:
    void take(const torvinet::packet& packet);
    void endConnection(std::span<const torvinet::packet> rest);
    void takeLate(const torvinet::packet& packet);
    void start();
    void sendSome(TimePoint now, std::mt19937_64& random);

    Network net_;
    ServiceThread service_;  // after net_, so its polling ends before the Network goes
    Ledger ledger_;
    bool connected_ = false;
    bool needStart_ = false;
    bool lostSinceConnect_ = false;
    std::optional<TimePoint> sendFailedAt_;
    ClientCounts counts_;
};

}  // namespace soak
