#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>

#include "soak/request_payload.hpp"
#include "torvinet/packet.hpp"

namespace soak {

struct LedgerCounts {
    std::uint64_t sent = 0;
    std::uint64_t echoed = 0;          // came back in order, exactly once
    std::uint64_t lostWithEvent = 0;   // in flight when the connection was reported lost
    std::uint64_t lateAfterEvent = 0;  // of those, echoes that still came, in order, afterwards
    // What the transport must never do:
    std::uint64_t lostWithoutEvent = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t outOfOrder = 0;
    std::uint64_t corrupt = 0;
    std::uint64_t misdelivered = 0;  // intact, but not a request of this connection

    template <typename Self>
    static auto fields(Self& self) {
        return std::tie(self.sent, self.echoed, self.lostWithEvent, self.lateAfterEvent, self.lostWithoutEvent,
                        self.duplicated, self.outOfOrder, self.corrupt, self.misdelivered);
    }
    LedgerCounts& operator+=(const LedgerCounts& other);
    std::uint64_t transportFaults() const;
};

// One client's account of its numbered requests. Echoes must come back in sending order,
// each once; a reported loss of the connection writes off whatever was still in flight.
class Ledger {
public:
    explicit Ledger(std::uint32_t client) : client_(client) {}

    // The next request to send on the current connection, counted as in flight.
    RequestKey nextRequest();
    void onEcho(const torvinet::packet& echo);
    // The connection was reported lost: what was in flight is written off, and its echoes may
    // still come (in order) before the next connection's.
    void onConnectionLost();

    std::uint32_t epoch() const { return epoch_; }
    std::uint64_t inFlight() const { return nextSeq_ - awaited_; }
    const LedgerCounts& counts() const { return counts_; }

private:
    void onCurrentEcho(std::uint64_t seq);
    void onLateEcho(std::uint64_t seq);

    std::uint32_t client_;
    std::uint32_t epoch_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t awaited_ = 0;      // the oldest request in flight on this connection
    std::set<std::uint64_t> skipped_;  // passed over by a later echo on this connection
    // The previous connection's written-off requests [lateNext_, lateEnd_).
    std::uint32_t lateEpoch_ = 0;
    std::uint64_t lateNext_ = 0;
    std::uint64_t lateEnd_ = 0;
    LedgerCounts counts_;
};

}  // namespace soak
