#pragma once

#include <cstdint>
#include <vector>

#include "torvinet/socket_ops.hpp"
#include "torvinet/tools/scripted_server.hpp"

namespace torvinet::tools {

// Answers each client's transport version (its first three bytes) with fixed bytes, then only
// listens. Empty bytes make a silent server.
class canned_server final : public scripted_server {
public:
    canned_server(std::uint16_t port, std::vector<std::uint8_t> answer);
    std::uint16_t port() const override;
    void poll() override;

private:
    struct connection {
        unique_fd socket;
        std::size_t received = 0;
        bool answered = false;
    };

    unique_fd listener_;
    std::vector<std::uint8_t> answer_;
    std::vector<connection> connections_;
};

}  // namespace torvinet::tools
