#pragma once

#include <cstdint>
#include <vector>

#include "torvinet/byte_buffer.hpp"
#include "torvinet/cipher.hpp"
#include "torvinet/len.hpp"
#include "torvinet/packet.hpp"
#include "torvinet/time_source.hpp"

namespace torvinet {

enum conn_state : int {
    state_new = 0,
    state_initiating = 1,   // connect issued, waiting for the socket to become writable
    state_initiated = 2,    // waiting for the peer's transport version
    state_versioned = 3,    // versions agree, key exchange under way
    state_connected = 4,    // keys exchanged; application packets flow, encrypted
    state_disconnected = 5,
};

// The longest length prefix: a marker and eight bytes.
constexpr std::size_t max_length_prefix = 9;

// The reader's progress through one incoming frame. Stages: 0 id byte, 1 first length byte,
// 2 rest of the length, 3 payload.
struct receive_state {
    int stage = 0;
    len_t recvd = 0;
    len_t req = 1;
    std::uint8_t id = 0;
    std::uint8_t prefix[max_length_prefix] = {};
    // A payload arriving over several reads, decrypted as it comes. Kept from frame to frame.
    byte_buffer payload;
    // When the first byte of the current frame arrived.
    time_source::time_point started{};
};

// One connection: its receive progress, its two cipher directions and its session keys.
struct conn_info {
    explicit conn_info(time_source::time_point created);
    ~conn_info();
    conn_info(const conn_info&) = delete;
    conn_info& operator=(const conn_info&) = delete;

    // Bytes of frames not yet complete: the current payload so far and the read-ahead.
    std::size_t partial_bytes() const;
    bool has_unsent() const { return !outgoing.empty(); }

    char address[46] = {};
    receive_state r;
    const time_source::time_point created;
    time_source::time_point last_receive;
    time_source::time_point last_heartbeat{};
    int state = state_new;
    cipher_ctx ctx_enc;
    cipher_ctx ctx_dec;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
    // Bytes taken from the socket past the point where a read stopped; framed first next time.
    byte_buffer unread;
    // Frames written but not yet taken by the socket, oldest first.
    byte_buffer outgoing;
    // Set once a write or cipher step has failed: the byte stream cannot continue.
    bool failed = false;
};

}  // namespace torvinet
