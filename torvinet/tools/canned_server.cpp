/*
 * Each poll accepts the waiting clients, reads once from each connection and sends the fixed
 * answer after three bytes have arrived.
 */
#include "torvinet/tools/canned_server.hpp"

#include <sys/socket.h>

#include "torvinet/tools/loopback.hpp"

namespace torvinet::tools {

namespace {

constexpr std::size_t kVersionFrameSize = 3;

}  // namespace

canned_server::canned_server(std::uint16_t port, std::vector<std::uint8_t> answer)
    : listener_(listen_loopback(port)), answer_(std::move(answer)) {}

std::uint16_t canned_server::port() const { return bound_port(listener_.get()); }

void canned_server::poll() {
    for (;;) {
        // Accepted sockets need their own non-blocking flag, or the recv below would stall the
        // whole poll on a quiet client.
        unique_fd accepted(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!accepted.valid()) break;
        connections_.push_back({std::move(accepted)});
    }
    std::uint8_t incoming[4096];
    for (connection& c : connections_) {
        const ssize_t got = ::recv(c.socket.get(), incoming, sizeof incoming, 0);
        if (got > 0) c.received += static_cast<std::size_t>(got);
        // The count carries over between polls, so a version arriving as one byte and then two is
        // still answered, once.
        if (c.answered || c.received < kVersionFrameSize) continue;
        c.answered = true;
        if (!answer_.empty()) write_all(c.socket.get(), answer_);
    }
}

}  // namespace torvinet::tools
