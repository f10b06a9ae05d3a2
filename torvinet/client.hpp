#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <netdb.h>

#include "torvinet/key_pin.hpp"
#include "torvinet/peer.hpp"

namespace torvinet {

// The client side of one connection to the game server: connects without blocking, runs the
// version and key handshake, echoes heartbeats, watches for silence and hands application
// packets and the local events (connected, lost, timed out) to its owner.
// Takes no locks: the owner serialises every call.
class client : public peer {
public:
    // Resolves and connects (the connect completes in later polls). `server_pin` is the
    // SHA-256 of the only server key accepted; `timeout` (ms) of silence gives "ID_TIMEOUT",
    // 0 disables it. Raises on resolution or socket failures.
    client(const std::string& host, std::uint16_t port, std::int64_t timeout, const key_pin& server_pin,
           peer_options options = {});
    ~client();
    client(const client&) = delete;
    client& operator=(const client&) = delete;

    // One non-blocking poll: the packets and local events for the owner, in order, never
    // heartbeats. Nothing once the connection has ended.
    packets process();
    // 0 success, 1 failure (application ids before the handshake completes are refused).
    int send(packet p);
    // Closes the socket and forgets the connection; later polls return nothing.
    void disconnect();
    // The server's address text once the socket has connected, "" before.
    std::string address() const;
    using peer::address;

    int process_initiating();
    int process_initiated(packets& handshake, packets& result);
    int process_versioned(packets& handshake, packets& result);

    conn_info* connection = nullptr;
    std::int64_t timeout;
    key_pin pin;

private:
    struct addrinfo_deleter {
        void operator()(addrinfo* list) const { freeaddrinfo(list); }
    };

    packets fail(packets result);
    bool silent_too_long() const;

    std::unique_ptr<addrinfo, addrinfo_deleter> addresses_;
};

}  // namespace torvinet
