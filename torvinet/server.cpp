/*
 * Runs the accepting side of a framed TCP protocol with a handshake, on non-blocking sockets.
 * process() drives it: it flushes, accepts, then takes each connection in the map through recv,
 * the two handshake steps and the time-out and heartbeat checks, and returns packets and local
 * events in one list. A connection goes from initiated to versioned to connected, and its packets
 * reach the owner from then on. A handler signals failure with step_failed; poll_connection then
 * reports or closes, and the loop in process() erases the map entry, so handlers must not erase it
 * themselves.
 */
#include "torvinet/server.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "torvinet/handshake.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"
#include "torvinet/socket_ops.hpp"

namespace torvinet {

namespace {

constexpr std::uint8_t kLongVersionByte = 0x11;
constexpr std::size_t kLongVersionSize = 6;

struct addrinfo_deleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Binds the first address getaddrinfo returns and tries no other. Until the return, the unique_fd
// owns the socket, so a throw in a later step does not leak it.
unique_fd listen_on(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE;
    // Without a host this asks for the IPv6 wildcard address; with V6ONLY turned off below, the
    // one socket then takes IPv4 clients too.
    hints.ai_family = host.empty() ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int resolved =
        getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (resolved != 0) throw std::runtime_error(gai_strerror(resolved));
    const std::unique_ptr<addrinfo, addrinfo_deleter> addresses(found);

    unique_fd socket(::socket(found->ai_family, found->ai_socktype, found->ai_protocol));
    if (!socket.valid()) raise_transport_error();
    set_nonblocking(socket.get());
    // Must come before bind, as the kernel refuses to change V6ONLY on a bound socket.
    if (found->ai_family == AF_INET6) enable_option(socket.get(), IPPROTO_IPV6, IPV6_V6ONLY, 0);
    enable_option(socket.get(), SOL_SOCKET, SO_REUSEADDR);
    // Set on the listener because accepted sockets inherit it on Linux; process_accept does not
    // set it again.
    enable_option(socket.get(), IPPROTO_TCP, TCP_NODELAY);
    if (::bind(socket.get(), found->ai_addr, found->ai_addrlen) != 0) raise_transport_error();
    if (::listen(socket.get(), 0) != 0) raise_transport_error();
    return socket;
}

// A version byte of 1 is accepted; so are six bytes 0x11, which are answered in kind.
bool version_accepted(const std::vector<std::uint8_t>& offered) {
    if (offered.size() == 1) return offered[0] == 1;
    return offered.size() == kLongVersionSize &&
           std::all_of(offered.begin(), offered.end(), [](std::uint8_t b) { return b == kLongVersionByte; });
}

}  // namespace

// The trace file is opened before the body runs and the listener comes last, so a bad trace path
// or key raises before a port is bound. A constructor that throws does not run ~server, so nothing
// that can throw may follow the release of the listener.
server::server(std::uint16_t listen_port, const std::string& public_key_file, const std::string& private_key_file,
               std::int64_t heartbeat_interval_ms, std::int64_t timeout_ms, const std::string& trace_file,
               const std::string& bind_host, peer_options opts)
    : peer(std::move(opts)), heartbeat_interval(heartbeat_interval_ms), timeout(timeout_ms), trace_(trace_file) {
    public_key = load_key(true, public_key_file);
    private_key = load_key(false, private_key_file);
    public_der_ = der_public_key(public_key.get());
    // The pin is taken over the same DER bytes that process_initiated offers, so both describe one
    // encoding of the key.
    pin_ = pin_of(public_der_);
    fd = listen_on(bind_host, listen_port).release();
}

server::~server() {
    // Closes what the map still holds. Sockets reported as ended have already left it and are the
    // owner's to close through disconnect().
    for (const auto& [socket, conn] : connections) ::close(socket);
    if (fd >= 0) ::close(fd);
}

pkey_ptr server::load_key(bool is_public, const std::string& path) { return read_pem_key(is_public, path); }

std::uint16_t server::port() const {
    // The kernel is asked because the constructor may have been given port 0. The address family
    // decides which struct holds the port, which arrives in network byte order.
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0) raise_transport_error();
    const auto* address = reinterpret_cast<const sockaddr*>(&bound);
    const in_port_t net_port = address->sa_family == AF_INET6
                                   ? reinterpret_cast<const sockaddr_in6*>(address)->sin6_port
                                   : reinterpret_cast<const sockaddr_in*>(address)->sin_port;
    return ntohs(net_port);
}

packets server::process(bool accept) {
    // One instant serves the whole pass, so each connection is judged against the same time
    // however long the loop takes.
    const auto polled = now();
    flush_backlog();
    flush_all();
    if (accept) process_accept();
    packets out;
    std::size_t partial_total = 0;
    // The header has no increment: an ended connection is erased and the walk resumes at the
    // iterator disconnect returns. Survivors alone add to partial_total.
    for (auto it = connections.begin(); it != connections.end();) {
        if (poll_connection(it->first, it->second, out, polled)) {
            partial_total += it->second.partial_bytes();
            ++it;
        } else {
            it = peer::disconnect(it);
        }
    }
    if (partial_total > options.max_partial_total) keep_partial_frames_in_budget(partial_total, out);
    // Runs last, on the complete list. Heartbeats are kept from the owner, yet they have counted
    // as received input.
    remove_heartbeats(out);
    return out;
}

// Drops the connections stalled longest in a frame until the rest fit the budget.
void server::keep_partial_frames_in_budget(std::size_t total, packets& out) {
    // The total is the sum of partial_bytes() over the map, so while it is over the budget some
    // connection holds bytes and oldest is found. With a budget of 1048576 and three connections
    // holding 409600 each, 1228800 is over; dropping one leaves 819200 and the loop ends.
    while (total > options.max_partial_total) {
        auto oldest = connections.end();
        for (auto it = connections.begin(); it != connections.end(); ++it) {
            if (it->second.partial_bytes() == 0) continue;
            if (oldest == connections.end() || it->second.r.started < oldest->second.r.started) oldest = it;
        }
        total -= oldest->second.partial_bytes();
        log_event(log_level::error, "Dropped " + address(oldest->first) + ": unfinished frames over " +
                                        std::to_string(options.max_partial_total) + " bytes in all");
        // Must precede the erase below, which invalidates oldest and its conn_info.
        end_connection(oldest->first, oldest->second, id_disconnection, out);
        peer::disconnect(oldest);
    }
}

std::vector<pollfd> server::watch_list() const {
    std::vector<pollfd> watched;
    watched.reserve(connections.size() + 1);
    // A listener with queued clients stays readable, so watching it while accept cannot succeed
    // would wake the owner again and again.
    if (!accept_blocked_) watched.push_back({fd, POLLIN, 0});
    for (const auto& [socket, conn] : connections) {
        watched.push_back({socket, static_cast<short>(conn.has_unsent() ? POLLIN | POLLOUT : POLLIN), 0});
    }
    return watched;
}

bool server::has_pending_work() const {
    // Waiting on the sockets does not reveal bytes already moved into unread, so an owner relying
    // on that alone could sleep with work at hand.
    return std::any_of(connections.begin(), connections.end(),
                       [](const auto& entry) { return !entry.second.unread.empty() || entry.second.failed; });
}

bool server::poll_connection(int socket, conn_info& conn, packets& out, time_source::time_point polled) {
    // Packets read during the handshake go to this local list, not to the owner; what the two
    // steps below do not take is discarded on return.
    packets handshake;
    int step = step_failed;
    if (!conn.failed) {
        const bool connected = conn.state == state_connected;
        step = recv(socket, conn, connected ? out : handshake, connected ? 0 : 1);
    }
    // These are separate ifs because process_initiated can advance the state to versioned, and the
    // next step then runs in the same poll on what is left in handshake.
    if (step != step_failed && conn.state == state_initiated) step = process_initiated(socket, conn, handshake, out);
    if (step != step_failed && conn.state == state_versioned) step = process_versioned(socket, conn, handshake, out);
    if (step == step_failed) return end_connection(socket, conn, id_disconnection, out);

    // Heartbeats keep a made connection alive, never one still in its handshake.
    const auto limit = std::chrono::milliseconds(timeout);
    // Both limits are strict: with a timeout of 30000, a half-made connection that still sends
    // input is kept at 30000 ms after its accept and dropped at 30001.
    if (polled - conn.last_receive > limit || (conn.state != state_connected && polled - conn.created > limit)) {
        return end_connection(socket, conn, id_timeout, out);
    }
    // The later of the last input and the last heartbeat restarts the interval. With 1000 ms and a
    // silent peer, a poll at 1000 sends one, a second poll at that instant sees 0 elapsed and
    // sends none, and a poll at 2000 sends the next.
    if (polled - std::max(conn.last_receive, conn.last_heartbeat) >= std::chrono::milliseconds(heartbeat_interval)) {
        packet heartbeat;
        heartbeat.id = id_heartbeat;
        if (peer::send(socket, conn, std::move(heartbeat)) != step_done) {
            return end_connection(socket, conn, id_disconnection, out);
        }
        conn.last_heartbeat = polled;
    }
    return true;
}

// Connected owners hear of the end and close the socket themselves; half-made connections are
// closed here.
bool server::end_connection(int socket, conn_info& conn, std::uint8_t event_id, packets& out) {
    if (conn.state == state_connected) {
        out.push_back(local_event(event_id, socket));
    } else {
        close(socket);
    }
    // Always false, so poll_connection can return this result as its own and have the entry
    // erased.
    return false;
}

int server::send(int socket, packet p) {
    const auto found = connections.find(socket);
    if (found == connections.end()) return step_failed;
    return peer::send(socket, found->second, std::move(p));
}

void server::disconnect(int socket) {
    // A socket already reported as ended is no longer in the map but still needs closing, so the
    // close does not depend on the lookup. Call this once per socket, since the system reuses
    // descriptor numbers.
    const auto found = connections.find(socket);
    if (found != connections.end()) peer::disconnect(found);
    close(socket);
}

void server::process_accept() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        unique_fd accepted(
            ::accept4(fd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!accepted.valid()) {
            // Saved at once, as the calls that follow may overwrite errno.
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK) {
                accept_blocked_ = false;
                return;
            }
            if (error == EINTR) continue;
            // A client that gave up before being accepted costs only itself.
            if (error == ECONNABORTED || error == EPROTO) {
                log_event(log_level::error, std::string("A client left before its accept: ") + std::strerror(error));
                continue;
            }
            // Out of descriptors or memory: the waiting clients stay queued for a later poll.
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
                // Logs the first failure of a run, not one line for each poll.
                if (!accept_blocked_) {
                    log_event(log_level::error, std::string("Unable to accept connections for now: ") +
                                                    std::strerror(error));
                }
                accept_blocked_ = true;
                return;
            }
            raise_transport_error();
        }
        const int socket = accepted.get();
        trace("accept %d", socket);
        const auto [slot, added] = connections.try_emplace(socket, now());
        if (!added) throw std::logic_error("accepted socket " + std::to_string(socket) + " is already connected");
        trace("added %d now size %zu", socket, connections.size());
        trace("transition %d to initiated", socket);
        slot->second.state = state_initiated;
        store_address(slot->second.address, address_text(reinterpret_cast<const sockaddr*>(&address)));
        // From here the map entry stands for the open socket, which end_connection, disconnect or
        // the destructor closes.
        accepted.release();
        accept_blocked_ = false;
    }
}

int server::process_initiated(int socket, conn_info& conn, packets& handshake, packets& out) {
    trace("process_initiated %d %zu %zu", socket, handshake.size(), out.size());
    if (handshake.empty() || handshake.front().id != id_version) return step_waiting;
    const std::vector<std::uint8_t> offered = std::move(handshake.front().bytes);
    handshake.erase(handshake.begin());
    packet reply;
    reply.id = id_version;
    // The length alone picks the answer, and it is sent before the verdict: an offer of {2} is
    // answered with {1} and then refused.
    reply.bytes = offered.size() == kLongVersionSize ? std::vector<std::uint8_t>(kLongVersionSize, kLongVersionByte)
                                                     : std::vector<std::uint8_t>{1};
    if (peer::send(socket, conn, std::move(reply)) != step_done || !version_accepted(offered)) return step_failed;
    trace("transition %d to versioned", socket);
    conn.state = state_versioned;
    return peer::send(socket, conn, key_offer(public_der_));
}

int server::process_versioned(int socket, conn_info& conn, packets& handshake, packets& out) {
    trace("process_versioned %d", socket);
    if (handshake.empty() || handshake.front().id != id_cipher) return step_waiting;
    packet reply = std::move(handshake.front());
    handshake.erase(handshake.begin());
    // On failure the state is still versioned, so end_connection closes the socket without an
    // event for the owner.
    if (!open_key_reply(conn, reply, private_key.get())) {
        log_event(log_level::error, "Refused the key reply of " + address(socket));
        return step_failed;
    }
    trace("transition %d to connected", socket);
    conn.state = state_connected;
    // Comes ahead of all packets of this connection, since recv fills out directly only from the
    // next poll on.
    out.push_back(local_event(id_connection, socket));
    return step_done;
}

}  // namespace torvinet
