#pragma once

#include <cstdint>

namespace torvinet {

// Transport message ids. 3, 4 and 6 are local events and never valid on the wire.
enum transport_id : std::uint8_t {
    id_unknown = 0,
    id_version = 1,
    id_cipher = 2,
    id_connection = 3,
    id_disconnection = 4,
    id_heartbeat = 5,
    id_timeout = 6,
};

constexpr std::uint8_t first_application_id = 7;

constexpr bool is_application_id(std::uint8_t id) { return id >= first_application_id; }

constexpr bool is_local_event(std::uint8_t id) {
    return id == id_connection || id == id_disconnection || id == id_timeout;
}

// Results of the transport's steps: done, failed (the connection is gone), or try again later.
enum step_result : int { step_done = 0, step_failed = 1, step_waiting = 2 };

}  // namespace torvinet
