#pragma once

#include <cstdint>
#include <optional>

#include "torvinet/packet.hpp"

namespace soak {

// Names one request: which client sent it, on which of its connections (each reconnect starts
// a new epoch) and its number there.
struct RequestKey {
    std::uint32_t client = 0;
    std::uint32_t epoch = 0;
    std::uint64_t seq = 0;
    bool operator==(const RequestKey&) const = default;
};

// A request whose id, length and body all follow from its key, so an echo can be checked
// byte for byte without keeping what was sent. Most are small; a few span many reads.
torvinet::packet makeRequest(const RequestKey& key);

// The key of an echo that is exactly the request it names; nothing for any other packet.
std::optional<RequestKey> readEcho(const torvinet::packet& echo);

}  // namespace soak
