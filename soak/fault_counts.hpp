#pragma once

#include <atomic>
#include <cstdint>

namespace soak {

// What the relay did, written by its thread and read by anyone.
struct FaultCounts {
    std::atomic<std::uint64_t> links{0};
    std::atomic<std::uint64_t> choppedChunks{0};
    std::atomic<std::uint64_t> delayedChunks{0};
    std::atomic<std::uint64_t> stalls{0};
    std::atomic<std::uint64_t> resetsMidFrame{0};
    std::atomic<std::uint64_t> garbageToClient{0};
    std::atomic<std::uint64_t> garbageToServer{0};
    std::atomic<std::uint64_t> serverConnectFailures{0};

    std::uint64_t fatal() const { return stalls + resetsMidFrame + garbageToClient + garbageToServer; }
};

}  // namespace soak
