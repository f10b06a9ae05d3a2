#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "torvinet/socket_ops.hpp"

namespace torvinet::tools {

// A non-blocking socket listening on 127.0.0.1 at `port` (0: any free port).
unique_fd listen_loopback(std::uint16_t port = 0);
std::uint16_t bound_port(int socket);

// A blocking connection to 127.0.0.1:port.
unique_fd connect_loopback(std::uint16_t port);

void write_all(int socket, const std::vector<std::uint8_t>& bytes);

// Reads until `count` bytes arrived, the peer closed or the time limit passed.
std::vector<std::uint8_t> read_bytes(int socket, std::size_t count,
                                     std::chrono::milliseconds limit = std::chrono::seconds(5));

// Whether the peer closes the connection within the time limit (pending bytes are skipped).
bool closed_by_peer(int socket, std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace torvinet::tools
