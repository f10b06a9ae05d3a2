/*
 * Moves packets between packet lists and non-blocking sockets for connections held in a table
 * keyed by descriptor. Outgoing packets pass through send, which may park them in the backlog, to
 * send_packet, which appends a frame to conn.outgoing, and on to flush, which writes what the
 * socket takes. Incoming bytes pass from recv through the frame reader into the caller's list, and
 * bytes it did not take wait in conn.unread. A failed connection stays in the table until
 * disconnect erases it, and close releases the descriptor separately.
 */
#include "torvinet/peer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"
#include "torvinet/socket_ops.hpp"
#include "torvinet/trace.hpp"

namespace torvinet {

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
// A connection keeps its send buffer up to this size once everything is written.
constexpr std::size_t kKeptUnsent = 256 * 1024;
constexpr std::uint32_t kMinstdModulus = 2147483647;

std::uint32_t delay_seed() {
    std::random_device device;
    const std::uint32_t seed = device() % kMinstdModulus;
    // A multiplicative generator cannot leave state 0, so the seed is kept between 1 and
    // 2147483646.
    return seed == 0 ? 1 : seed;
}

bool is_connection_gone(int error) {
    switch (error) {
        case ECONNRESET:
        case ETIMEDOUT:
        case ECONNREFUSED:
        case EHOSTUNREACH:
        case ENETUNREACH:
            return true;
        default:
            return false;
    }
}

std::string address_of(const conn_info& conn) {
    // strnlen stops at the array's end, so an address that fills it without a terminator is still
    // read within bounds.
    return std::string(conn.address, strnlen(conn.address, sizeof conn.address));
}

}  // namespace

packet local_event(std::uint8_t id, int socket) {
    packet p;
    p.id = id;
    p.fd = socket;
    return p;
}

peer::peer(peer_options opts) : random(delay_seed()), options(std::move(opts)), incoming_(kReadChunk) {}

int peer::send(int socket, conn_info& conn, packet p) {
    if (max_send_delay <= 0) return send_packet(socket, conn, p);
    // The distribution needs its lower bound not above its upper one: a minimum of 50 with a
    // maximum of 20 becomes exactly 20.
    std::uniform_int_distribution<std::int64_t> delay(std::min(min_send_delay, max_send_delay), max_send_delay);
    // step_done here means only that the packet is held. State and queue limits are checked later,
    // in send_packet.
    backlog.push_back({socket, std::move(p), now() + std::chrono::milliseconds(delay(random))});
    return step_done;
}

int peer::send_packet(int socket, conn_info& conn, const packet& p) {
    if (conn.failed) return step_failed;
    if (is_application_id(p.id) && conn.state != state_connected) return step_failed;
    // The size is an upper bound: one id byte, the longest length prefix and the payload. Checking
    // before append_frame keeps a refused packet out of the queue.
    if (!queue_fits(conn, 1 + max_length_prefix + p.bytes.size())) return step_failed;
    if (!append_frame(conn, p, conn.outgoing)) {
        log_event(log_level::error, "Unable to encrypt packet " + std::to_string(p.id));
        conn.failed = true;
        return step_failed;
    }
    // A full socket counts as success, because the frame is already queued and a later flush
    // continues it.
    return flush(socket, conn) == step_failed ? step_failed : step_done;
}

int peer::send_sock(int socket, conn_info& conn, const std::uint8_t* bytes, std::size_t count) {
    if (conn.failed || !queue_fits(conn, count)) return step_failed;
    conn.outgoing.append(bytes, count);
    return flush(socket, conn) == step_failed ? step_failed : step_done;
}

bool peer::queue_fits(conn_info& conn, std::size_t count) {
    // With a limit of 262144 and 200000 bytes queued, 62144 more still fit; one byte beyond that
    // fails the connection.
    if (conn.outgoing.size() + count <= options.max_unsent) return true;
    log_event(log_level::error,
              "Unsent bytes to " + address_of(conn) + " over the limit of " + std::to_string(options.max_unsent));
    conn.failed = true;
    return false;
}

int peer::flush(int socket, conn_info& conn) {
    byte_buffer& unsent = conn.outgoing;
    while (!unsent.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE that could
        // end the process.
        const ssize_t written = ::send(socket, unsent.data(), unsent.size(), MSG_NOSIGNAL);
        if (written > 0) {
            unsent.consume(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return step_waiting;
        if (written == 0 || errno == EPIPE || errno == ECONNRESET || errno == EPROTOTYPE) {
            conn.failed = true;
            return step_failed;
        }
        raise_transport_error();
    }
    unsent.release_above(kKeptUnsent);
    return step_done;
}

void peer::flush_all() {
    for (auto& [socket, conn] : connections) {
        // flush marks a connection failed but does not erase it, so the loop's iterators stay
        // valid.
        if (conn.has_unsent() && !conn.failed) flush(socket, conn);
    }
}

int peer::poll_write(int socket, int timeout_ms) {
    pollfd request{socket, POLLOUT, 0};
    const int ready = ::poll(&request, 1, timeout_ms);
    if (ready < 0) {
        if (errno == EINTR) return step_waiting;
        raise_transport_error();
    }
    if (ready == 0) return step_waiting;
    int error = 0;
    socklen_t size = sizeof error;
    // A socket whose connect failed also polls as ready, so SO_ERROR is what tells success from
    // failure.
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) raise_transport_error();
    if (error != 0) {
        log_event(log_level::error, std::string("Connection failed: ") + std::strerror(error));
        return step_failed;
    }
    return step_done;
}

int peer::recv_sock(int socket, std::uint8_t* buffer, std::size_t wanted, len_t& received) {
    // A zero-length recv returns 0, which below would be mistaken for a closed connection.
    if (wanted == 0) return step_done;
    const ssize_t got = ::recv(socket, buffer, wanted, 0);
    if (got > 0) {
        received = received + static_cast<std::uint64_t>(got);
        return static_cast<std::size_t>(got) == wanted ? step_done : step_waiting;
    }
    if (got == 0) return step_failed;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return step_waiting;
    if (is_connection_gone(errno)) return step_failed;
    raise_transport_error();
}

int peer::recv(int socket, conn_info& conn, packets& out, std::size_t max) {
    // The limit is a total size for out, not a count of new packets: with 100 already in out and
    // an allowance of 100, reading stops at 200.
    const std::size_t per_read = out.size() + options.max_packets_per_read;
    const frame_reading how{socket, max == 0 ? per_read : std::min(max, per_read), options.max_payload, now()};
    if (!conn.unread.empty()) {
        std::span<const std::uint8_t> input(conn.unread.data(), conn.unread.size());
        const int framed = read_frames(conn, input, out, how);
        // read_frames shrinks input as it takes bytes, so the difference in size is what can be
        // dropped from unread.
        conn.unread.consume(conn.unread.size() - input.size());
        if (framed != step_waiting) return framed;
    }
    for (std::size_t budget = options.read_budget; budget > 0;) {
        // The rest of a large payload goes straight to its buffer, sparing a copy.
        const std::span<std::uint8_t> room = payload_room(conn, budget);
        const bool direct = !room.empty();
        len_t got = 0;
        const int received = direct ? recv_sock(socket, room.data(), room.size(), got)
                                    : recv_sock(socket, incoming_.data(), std::min(incoming_.size(), budget), got);
        // Nothing arrived, so the result is either closed or try again, and there is nothing to
        // parse.
        if (got == 0) return received;
        budget -= static_cast<std::size_t>(got);
        int framed = step_waiting;
        if (direct) {
            framed = payload_arrived(conn, static_cast<std::size_t>(got), out, how);
        } else {
            std::span<const std::uint8_t> input(incoming_.data(), static_cast<std::size_t>(got));
            framed = read_frames(conn, input, out, how);
            // These bytes have already left the socket, so they must be kept for the next call.
            if (!input.empty()) conn.unread.append(input.data(), input.size());
        }
        // A short read means the socket has been drained for now.
        if (framed != step_waiting || received == step_waiting) return framed;
    }
    return step_waiting;
}

void peer::flush_backlog() {
    const auto due_by = now();
    while (!backlog.empty() && backlog.front().due <= due_by) {
        delayed_send& next = backlog.front();
        const auto found = connections.find(next.fd);
        // send_packet is used because send would delay the packet again. An entry that fails stays
        // at the front and ends this pass, while one whose socket is no longer in the table is
        // dropped.
        if (found != connections.end() && send_packet(next.fd, found->second, next.pkt) != step_done) return;
        backlog.pop_front();
    }
}

void peer::remove_heartbeats(packets& list) {
    std::erase_if(list, [](const packet& p) { return p.id == id_heartbeat; });
}

void peer::close(int socket) {
    trace("close %d", socket);
    if (::close(socket) != 0) raise_transport_error();
}

peer::connection_table::iterator peer::disconnect(connection_table::iterator position) {
    const int socket = position->first;
    trace("erasing %d from size %zu", socket, connections.size());
    // Descriptor numbers are reused, so a held packet left behind could go out on a later
    // connection with the same number.
    std::erase_if(backlog, [socket](const delayed_send& held) { return held.fd == socket; });
    return connections.erase(position);
}

std::string peer::address(int socket) const {
    const auto found = connections.find(socket);
    return found == connections.end() ? "" : address_of(found->second);
}

}  // namespace torvinet
