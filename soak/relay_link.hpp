#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "soak/fault_counts.hpp"
#include "soak/relay_stream.hpp"
#include "soak/timing.hpp"
#include "torvinet/socket_ops.hpp"

namespace soak {

// The faults after which a connection cannot go on as before.
enum class FatalFault {
    stall,            // nothing passes either way for longer than the clients' silence time-out
    resetMidFrame,    // the next frame to the client is cut off and both sides are reset
    garbageToClient,  // a frame the transport must refuse, between two frames to the client
    garbageToServer,  // the same towards the server
};
inline constexpr std::array kFatalFaults = {FatalFault::stall, FatalFault::resetMidFrame,
                                            FatalFault::garbageToClient, FatalFault::garbageToServer};

// One client connection relayed to the server: two streams with noise, and at most one fatal
// fault at a time. Closing either side closes both (the server's last bytes still go out).
class RelayLink {
public:
    // `server` is a connect still under way.
    RelayLink(torvinet::unique_fd client, torvinet::unique_fd server);

    int clientSocket() const { return client_.get(); }
    int serverSocket() const { return server_.get(); }
    // The poll events each side waits for.
    short clientInterest() const;
    short serverInterest() const;

    // Reads what the sockets hold, writes what is due and carries out the fault under way.
    void serve(short clientEvents, short serverEvents, TimePoint now, std::mt19937_64& random, FaultCounts& counts);
    bool finished() const { return !client_.valid(); }

    // Connected, not stalled, and no fault waiting or done.
    bool canFault(TimePoint now) const;
    // A stall starts at once; the others wait for the stream to reach a fitting point.
    void inject(FatalFault fault, TimePoint now, std::mt19937_64& random, FaultCounts& counts);
    void dropPendingFault() { pending_.reset(); }

private:
    bool finishConnect(FaultCounts& counts);
    // Reads until the socket is drained for now; false when the peer has gone.
    template <typename OnBytes>
    static bool readFrom(int socket, OnBytes&& onBytes);
    // False once a cut has been made: the server's later bytes never reach the client.
    bool takeFromServer(std::span<const std::uint8_t> bytes, TimePoint now, std::mt19937_64& random,
                        FaultCounts& counts);
    void placeGarbage(TimePoint now, FaultCounts& counts);
    void forward(TimePoint now);
    void finish();

    torvinet::unique_fd client_;
    torvinet::unique_fd server_;
    bool connecting_ = true;
    bool serverEnded_ = false;
    RelayStream up_;    // client to server
    RelayStream down_;  // server to client
    TimePoint stalledUntil_{};
    std::optional<FatalFault> pending_;
    std::vector<std::uint8_t> garbage_;
    bool faulted_ = false;
    bool cut_ = false;
    std::optional<TimePoint> resetAt_;
};

}  // namespace soak
