#include "torvinet/tools/loopback.hpp"

#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace torvinet::tools {

namespace {

sockaddr_in loopback_address(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// One wait-and-read step: bytes read, 0 on close or reset, -1 when nothing came in time.
ssize_t read_within(int socket, std::uint8_t* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out again on each pass, so a retry waits only for what is left of the limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd request{socket, POLLIN, 0};
        // Less than a millisecond truncates to 0 and counts as expired. Testing for this first
        // also keeps a negative time-out away from poll, which would wait forever. A failed poll
        // gives -1 too.
        if (left.count() <= 0 || ::poll(&request, 1, static_cast<int>(left.count())) <= 0) return -1;
        // MSG_DONTWAIT covers blocking sockets: if the reported data is gone after all, recv
        // returns at once instead of waiting past the deadline.
        const ssize_t got = ::recv(socket, buffer, size, MSG_DONTWAIT);
        if (got >= 0) return got;
        // These three errors mean try again; others, such as a reset, count as closed.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return 0;
    }
}

}  // namespace

unique_fd listen_loopback(std::uint16_t port) {
    unique_fd socket(::socket(AF_INET, SOCK_STREAM, 0));
    if (!socket.valid()) raise_transport_error();
    const sockaddr_in address = loopback_address(port);
    // Must come before bind to take effect; it lets a fixed port be reused while old connections
    // linger in TIME_WAIT.
    enable_option(socket.get(), SOL_SOCKET, SO_REUSEADDR);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.get(), 16) != 0) {
        raise_transport_error();
    }
    set_nonblocking(socket.get());
    return socket;
}

std::uint16_t bound_port(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // After binding port 0, this is how the port picked by the system is learned.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) raise_transport_error();
    return ntohs(address.sin_port);
}

unique_fd connect_loopback(std::uint16_t port) {
    unique_fd socket(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = loopback_address(port);
    if (!socket.valid() || ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        raise_transport_error();
    }
    return socket;
}

void write_all(int socket, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part: after 4 of 10 bytes the next pass starts at offset 4.
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
        const ssize_t written = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) throw std::runtime_error("loopback write failed");
        sent += static_cast<std::size_t>(written);
    }
}

std::vector<std::uint8_t> read_bytes(int socket, std::size_t count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t step = read_within(socket, bytes.data() + got, count - got, deadline);
        // A close and a time-out both end the loop, and the caller sees either one as a result
        // shorter than count.
        if (step <= 0) break;
        got += static_cast<std::size_t>(step);
    }
    bytes.resize(got);
    return bytes;
}

bool closed_by_peer(int socket, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::uint8_t skipped[4096];
    for (;;) {
        const ssize_t step = read_within(socket, skipped, sizeof skipped, deadline);
        if (step == 0) return true;
        if (step < 0) return false;
    }
}

}  // namespace torvinet::tools
