#pragma once

#include <cstdint>
#include <vector>

#include "torvinet/server.hpp"
#include "torvinet/tools/scripted_server.hpp"

namespace torvinet::tools {

// What an echo server does wrong around each echo.
struct echo_fault {
    std::vector<std::uint8_t> tail;  // raw bytes after each echo
    bool close_after = false;
    bool byte_per_write = false;     // the echo goes out one byte per write
};

// The real server half, echoing every application packet with its id and payload.
class echo_server final : public scripted_server {
public:
    echo_server(const key_files& keys, const script_settings& settings, echo_fault after_echo = {});
    std::uint16_t port() const override { return server_.port(); }
    void poll() override;

    torvinet::server& server() { return server_; }

private:
    void echo(const packet& received);

    torvinet::server server_;
    echo_fault fault_;
};

}  // namespace torvinet::tools
