#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <span>
#include <vector>

#include "soak/fault_counts.hpp"
#include "soak/frame_scanner.hpp"
#include "soak/timing.hpp"

namespace soak {

// One direction of a relayed connection: bytes read from one side wait here, cut into pieces
// and held back at random, until they are due to be written to the other side. Order is kept:
// a piece is never due before the one ahead of it.
class RelayStream {
public:
    enum class Flush { done, blocked, failed };

    // Queues bytes read from the source, with random chopping and delay.
    void push(std::span<const std::uint8_t> bytes, TimePoint now, std::mt19937_64& random, FaultCounts& counts);
    // Queues bytes as they are, behind everything queued; they are not part of the stream's
    // framing (the relay's own garbage).
    void pushRaw(std::span<const std::uint8_t> bytes, TimePoint now);
    // Writes every piece that is due, without blocking.
    Flush flush(int socket, TimePoint now);

    bool empty() const { return pieces_.empty(); }
    // The last flush stopped at a full socket.
    bool blocked() const { return blocked_; }
    const FrameScanner& scanner() const { return scanner_; }

private:
    struct Piece {
        std::vector<std::uint8_t> bytes;
        std::size_t written = 0;
        TimePoint due;
    };

    void queue(std::span<const std::uint8_t> bytes, TimePoint due);

    std::deque<Piece> pieces_;
    TimePoint lastDue_{};
    FrameScanner scanner_;
    bool blocked_ = false;
};

}  // namespace soak
