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

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::uint32_t kMinstdModulus = 2147483647;

std::uint32_t delay_seed() {
    std::random_device device;
    const std::uint32_t seed = device() % kMinstdModulus;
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
    std::uniform_int_distribution<std::int64_t> delay(std::min(min_send_delay, max_send_delay), max_send_delay);
    backlog.push_back({socket, std::move(p), now() + std::chrono::milliseconds(delay(random))});
    return step_done;
}

int peer::send_packet(int socket, conn_info& conn, const packet& p) {
    if (conn.failed) return step_failed;
    if (is_application_id(p.id) && conn.state != state_connected) return step_failed;
    outgoing_.bytes.clear();
    if (!append_frame(conn, p, outgoing_)) {
        log_event(log_level::error, "Unable to encrypt packet " + std::to_string(p.id));
        conn.failed = true;
        return step_failed;
    }
    const int result = send_sock(socket, outgoing_.bytes.data(), outgoing_.bytes.size());
    if (result != step_done) conn.failed = true;
    return result;
}

int peer::send_sock(int socket, const std::uint8_t* bytes, std::size_t count) {
    std::size_t sent = 0;
    while (sent < count) {
        const ssize_t written = ::send(socket, bytes + sent, count - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0) return step_failed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const int ready = poll_write(socket, options.write_timeout_ms);
            if (ready == step_done) continue;
            if (ready == step_waiting) {
                log_event(log_level::error,
                          "Write timed out after " + std::to_string(options.write_timeout_ms) + " ms");
            }
            return step_failed;
        }
        if (errno == EPIPE || errno == ECONNRESET || errno == EPROTOTYPE) return step_failed;
        raise_transport_error();
    }
    return step_done;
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
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) raise_transport_error();
    if (error != 0) {
        log_event(log_level::error, std::string("Connection failed: ") + std::strerror(error));
        return step_failed;
    }
    return step_done;
}

int peer::recv_sock(int socket, std::uint8_t* buffer, std::size_t wanted, len_t& received) {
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
    const frame_reading how{socket, max, options.max_payload, now()};
    if (!conn.unread.empty()) {
        std::span<const std::uint8_t> input(conn.unread);
        const int framed = read_frames(conn, input, out, how);
        conn.unread.erase(conn.unread.begin(), conn.unread.end() - static_cast<std::ptrdiff_t>(input.size()));
        if (framed != step_waiting) return framed;
    }
    for (;;) {
        len_t got = 0;
        const int received = recv_sock(socket, incoming_.data(), incoming_.size(), got);
        if (got == 0) return received;
        std::span<const std::uint8_t> input(incoming_.data(), static_cast<std::size_t>(got));
        const int framed = read_frames(conn, input, out, how);
        if (!input.empty()) conn.unread.assign(input.begin(), input.end());
        // A short read means the socket has been drained for now.
        if (framed != step_waiting || received == step_waiting) return framed;
    }
}

void peer::flush_backlog() {
    const auto due_by = now();
    while (!backlog.empty() && backlog.front().due <= due_by) {
        delayed_send& next = backlog.front();
        const auto found = connections.find(next.fd);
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
    std::erase_if(backlog, [socket](const delayed_send& held) { return held.fd == socket; });
    return connections.erase(position);
}

std::string peer::address(int socket) const {
    const auto found = connections.find(socket);
    if (found == connections.end()) return "";
    const char* text = found->second.address;
    return std::string(text, strnlen(text, sizeof found->second.address));
}

}  // namespace torvinet
