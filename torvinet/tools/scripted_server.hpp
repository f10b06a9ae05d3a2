#pragma once

#include <cstdint>
#include <memory>

#include "torvinet/keys.hpp"
#include "torvinet/peer.hpp"
#include "torvinet/tools/server_mode.hpp"

namespace torvinet::tools {

// A loopback server driven one non-blocking step at a time, so a test can interleave it with
// a client's polls on one thread.
class scripted_server {
public:
    virtual ~scripted_server() = default;
    virtual std::uint16_t port() const = 0;
    virtual void poll() = 0;
};

struct script_settings {
    std::uint16_t port = 0;
    std::int64_t heartbeat_interval = 10000;
    std::int64_t timeout = 30000;
    peer_options peer;
};

std::unique_ptr<scripted_server> make_scripted_server(server_mode mode, const key_files& keys,
                                                      script_settings settings = {});

}  // namespace torvinet::tools
