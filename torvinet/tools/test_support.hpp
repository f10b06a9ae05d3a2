#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "torvinet/log.hpp"
#include "torvinet/packet.hpp"

namespace torvinet::tools {

inline packet make_packet(std::uint8_t id, std::vector<std::uint8_t> payload) {
    packet p;
    p.id = id;
    p.bytes = std::move(payload);
    return p;
}

// Bytes that differ from position to position, so a shifted or reordered payload shows.
inline std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return out;
}

// Collects what the transport logs while it lives, one line per event.
class log_capture {
public:
    log_capture() {
        set_log_hook([this](log_level, const std::string& text) { lines += text + "\n"; });
    }
    ~log_capture() { set_log_hook({}); }
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;

    std::string lines;
};

}  // namespace torvinet::tools
