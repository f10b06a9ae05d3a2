#pragma once

#include <cstdint>
#include <string>

#include <poll.h>
#include <vector>

#include "torvinet/key_pin.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/peer.hpp"
#include "torvinet/trace.hpp"

namespace torvinet {

// The listening half: accepts connections, answers the client's handshake, sends heartbeats on
// idle connections, drops silent ones and hands the application packets of all connections to
// its owner. Used by one thread at a time.
class server : public peer {
public:
    // Listens on `port` (0 picks a free one, see port()). Both key files are required. An empty
    // `bind_host` listens on every address, IPv6 and IPv4; tests pass "127.0.0.1".
    // Durations are milliseconds. Raises on any failure.
    server(std::uint16_t port, const std::string& public_key_file, const std::string& private_key_file,
           std::int64_t heartbeat_interval, std::int64_t timeout, const std::string& trace_file,
           const std::string& bind_host = "", peer_options options = {});
    ~server();
    server(const server&) = delete;
    server& operator=(const server&) = delete;

    static pkey_ptr load_key(bool is_public, const std::string& path);

    // One poll over all connections, accepting new ones first when `accept` is true.
    // Connections reported with "ID_DISCONNECTION" or "ID_TIMEOUT" are already forgotten but
    // their sockets stay open until disconnect().
    packets process(bool accept);
    // 1 when the socket is not a known connection, else as peer::send.
    int send(int socket, packet p);
    void disconnect(int socket);
    std::size_t num_conns() const { return connections.size(); }

    void process_accept();
    // What an owner waits on between polls: the listener while accepting can succeed, every
    // connection for input, and for output while it has unsent bytes.
    std::vector<pollfd> watch_list() const;
    // Whether the next poll has work without waiting: bytes read ahead or a failed connection.
    bool has_pending_work() const;
    int process_initiated(int socket, conn_info& conn, packets& handshake, packets& out);
    int process_versioned(int socket, conn_info& conn, packets& handshake, packets& out);

    // The port actually listened on.
    std::uint16_t port() const;
    // SHA-256 of the public key as offered, for the clients to pin.
    const key_pin& public_key_pin() const { return pin_; }

    std::int64_t heartbeat_interval;
    std::int64_t timeout;
    pkey_ptr public_key;
    pkey_ptr private_key;

private:
    bool poll_connection(int socket, conn_info& conn, packets& out, time_source::time_point polled);
    bool end_connection(int socket, conn_info& conn, std::uint8_t event_id, packets& out);
    void keep_partial_frames_in_budget(std::size_t total, packets& out);

    trace_session trace_;
    std::vector<std::uint8_t> public_der_;
    key_pin pin_{};
    // Set while accepting fails for want of descriptors or memory; cleared by the next accept.
    bool accept_blocked_ = false;
};

}  // namespace torvinet
