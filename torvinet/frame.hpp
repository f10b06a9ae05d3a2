#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "torvinet/byte_buffer.hpp"
#include "torvinet/conn_info.hpp"
#include "torvinet/packet.hpp"

namespace torvinet {

constexpr std::size_t default_max_payload = 4 * 1024 * 1024;

// How one read turns bytes into packets.
struct frame_reading {
    int socket = -1;                               // stored as each packet's fd
    std::size_t max_packets = 0;                   // stop once `out` holds this many; 0: no limit
    std::size_t max_payload = default_max_payload;  // a longer frame ends the connection
    time_source::time_point now{};                 // becomes the connection's last receive
};

// Frames bytes taken from the front of `input` into complete packets appended to `out`,
// resuming the partial frame kept in the connection. Returns step_done when max_packets is
// reached (the rest of `input` is left unconsumed), step_failed when the stream is unusable,
// step_waiting when the input ran out.
int read_frames(conn_info& conn, std::span<const std::uint8_t>& input, packets& out, const frame_reading& how);

// Where a socket read may land the rest of a large payload directly: room in the connection's
// payload buffer for at most `at_most` bytes; empty when no large payload is under way.
std::span<std::uint8_t> payload_room(conn_info& conn, std::size_t at_most);

// Takes `count` bytes read into that room, completing the packet when it is whole. Returns as
// read_frames does.
int payload_arrived(conn_info& conn, std::size_t count, packets& out, const frame_reading& how);

// Appends one frame (id, then for every id but the heartbeat the length and the payload,
// encrypted for application ids) to `frame`. False when encryption fails.
bool append_frame(conn_info& conn, const packet& p, byte_buffer& frame);

}  // namespace torvinet
