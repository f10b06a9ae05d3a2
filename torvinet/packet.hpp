#pragma once

#include <cstdint>
#include <vector>

#include "torvinet/streambuffer.hpp"

namespace torvinet {

// One protocol message: its payload, the socket it belongs to and its one-byte id.
// Ids 0 to 6 belong to the transport, 7 and above to the application.
struct packet : streambuffer {
    int fd = -1;
    std::uint8_t id = 0;
};

using packets = std::vector<packet>;

}  // namespace torvinet
