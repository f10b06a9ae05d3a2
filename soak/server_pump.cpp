/*
 * Serves on a thread of its own: each round waits on the server's sockets, then polls it, until
 * the destructor sets the flag and joins.
 */
#include "soak/server_pump.hpp"

#include <exception>
#include <iostream>
#include <vector>

#include <poll.h>

namespace soak {

namespace {

constexpr int kPollMs = 5;

}  // namespace

// The thread is declared last and so starts last, when every member that run() uses has been
// built.
ServerPump::ServerPump(const torvinet::key_files& keys, const torvinet::tools::script_settings& settings)
    : server_(keys, settings), port_(server_.port()), thread_([this] { run(); }) {}

ServerPump::~ServerPump() {
    stopping_ = true;
    thread_.join();
}

void ServerPump::run() {
    while (!stopping_) {
        waitForTraffic();
        try {
            server_.poll();
        } catch (const std::exception& e) {
            // A finding, but no reason to stop serving the other clients.
            ++errors_;
            std::cerr << "vantry-soak: server error: " << e.what() << '\n';
        }
    }
}

void ServerPump::waitForTraffic() {
    const torvinet::server& server = server_.server();
    std::vector<pollfd> waits = server.watch_list();
    ::poll(waits.data(), waits.size(), server.has_pending_work() ? 0 : kPollMs);
}

}  // namespace soak
