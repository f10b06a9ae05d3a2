/*
 * Drives one outgoing connection as a state machine that advances when the owner calls process().
 * The constructor starts the connect; a poll flushes waiting output, reads, and then tries the
 * steps for initiating, initiated and versioned in turn, so several may complete in one poll. A
 * step that fails goes through fail(), which ends the state machine and puts the disconnection
 * event last. fd, connection and its state are shared with the peer base, and disconnect() resets
 * the first two together.
 */
#include "torvinet/client.hpp"

#include <cerrno>
#include <stdexcept>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "torvinet/handshake.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"
#include "torvinet/socket_ops.hpp"
#include "torvinet/trace.hpp"

namespace torvinet {

client::client(const std::string& host, std::uint16_t port, std::int64_t timeout_ms, const key_pin& server_pin,
               peer_options opts)
    : peer(std::move(opts)), timeout(timeout_ms), pin(server_pin) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int resolved = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (resolved != 0) throw std::runtime_error(gai_strerror(resolved));
    addresses_.reset(found);

    unique_fd socket(::socket(found->ai_family, found->ai_socktype, found->ai_protocol));
    if (!socket.valid()) raise_transport_error();
    set_nonblocking(socket.get());
    enable_option(socket.get(), SOL_SOCKET, SO_KEEPALIVE);
    enable_option(socket.get(), IPPROTO_TCP, TCP_NODELAY);
    if (::connect(socket.get(), found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        raise_transport_error();
    }
    connection = &connections.try_emplace(socket.get(), now()).first->second;
    connection->state = state_initiating;
    // Ownership passes to fd last: if an earlier step throws, the client's destructor does not run
    // and unique_fd still holds the socket.
    fd = socket.release();
}

client::~client() {
    if (fd >= 0) ::close(fd);
}

packets client::process() {
    packets result;
    if (fd < 0 || connection == nullptr || connection->state == state_disconnected) return result;
    flush_backlog();
    flush_all();
    // A send() by the owner since the last poll may have set this too, so it is checked before
    // reading.
    if (connection->failed) return fail(std::move(result));

    packets handshake;
    const bool connected = connection->state == state_connected;
    // During the handshake packets go to their own list, one per read, so what follows a key offer
    // is framed after the state has changed; with 0 there is no limit.
    int step = recv(fd, *connection, connected ? result : handshake, connected ? 0 : 1);
    if (step != step_failed && connection->state == state_initiating) step = process_initiating();
    if (step != step_failed && connection->state == state_initiated) step = process_initiated(handshake, result);
    if (step != step_failed && connection->state == state_versioned) step = process_versioned(handshake, result);
    if (step == step_failed) return fail(std::move(result));

    // Echoes go out while the heartbeats are still in the result; they are stripped just before
    // returning.
    for (const packet& p : result) {
        if (p.id != id_heartbeat) continue;
        packet echo;
        echo.id = id_heartbeat;
        if (send(std::move(echo)) != step_done) return fail(std::move(result));
    }
    if (silent_too_long()) result.push_back(local_event(id_timeout, fd));
    remove_heartbeats(result);
    return result;
}

int client::send(packet p) {
    if (connection == nullptr) return step_failed;
    return peer::send(fd, *connection, std::move(p));
}

void client::disconnect() {
    if (fd < 0) return;
    const int socket = fd;
    fd = -1;
    connections.clear();
    connection = nullptr;
    close(socket);
}

std::string client::address() const { return address(fd); }

int client::process_initiating() {
    trace("process_initiating");
    const int writable = poll_write(fd, 0);
    if (writable != step_done) return writable;
    connection->state = state_initiated;
    // The resolved list supplies the address text, so it is freed after this.
    store_address(connection->address, address_text(addresses_->ai_addr));
    addresses_.reset();
    return send(version_packet());
}

int client::process_initiated(packets& handshake, packets& result) {
    trace("process_initiated");
    if (handshake.empty() || handshake.front().id != id_version) return step_waiting;
    const std::vector<std::uint8_t> offered = std::move(handshake.front().bytes);
    handshake.erase(handshake.begin());
    if (offered.size() == 1 && offered[0] == 1) {
        connection->state = state_versioned;
        return step_done;
    }
    // The owner reads the server's byte to tell which side is older.
    packet version = local_event(id_version, fd);
    // A single byte 2 is reported as 2; a version of two bytes, or of none, as 0. The failure
    // returned below makes process() add the disconnection after it.
    version.bytes.push_back(offered.size() == 1 ? offered[0] : 0);
    result.push_back(std::move(version));
    return step_failed;
}

int client::process_versioned(packets& handshake, packets& result) {
    trace("process_versioned");
    if (handshake.empty() || handshake.front().id != id_cipher) return step_waiting;
    packet offer = std::move(handshake.front());
    handshake.erase(handshake.begin());
    const pkey_ptr server_key = accept_key_offer(offer, pin);
    if (!server_key) return step_failed;
    packet reply;
    if (!seal_key_reply(*connection, server_key.get(), reply)) {
        log_event(log_level::error, "Key exchange failed");
        return step_failed;
    }
    connection->state = state_connected;
    result.push_back(local_event(id_connection, fd));
    return send(std::move(reply));
}

packets client::fail(packets result) {
    // The socket stays open until disconnect() or the destructor; the new state alone makes later
    // polls return nothing.
    connection->state = state_disconnected;
    remove_heartbeats(result);
    result.push_back(local_event(id_disconnection, fd));
    return result;
}

// Heartbeats keep a made connection alive, never one still in its handshake.
bool client::silent_too_long() const {
    if (timeout == 0) return false;
    const auto limit = std::chrono::milliseconds(timeout);
    const auto at = now();
    // With a limit of 30000 ms, silence of exactly 30000 is allowed and 30001 is not. In an
    // unfinished handshake a heartbeat at 20000 resets the first test but not the second, which
    // counts from creation.
    return at - connection->last_receive > limit ||
           (connection->state != state_connected && at - connection->created > limit);
}

}  // namespace torvinet
