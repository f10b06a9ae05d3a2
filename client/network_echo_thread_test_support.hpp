/*
 * Runs an echo server on a background thread from construction to destruction, so a test can
 * connect to port() with pin() without polling the server itself.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "torvinet/tools/scripted_server.hpp"
#include "torvinet/tools/shared_keys.hpp"

// A loopback echo server polled on its own thread while it lives, for tests where the
// network service runs on another thread.
class EchoServerThread {
public:
    // Members are initialised in declaration order, so the server, the port and the stop flag are
    // ready before the thread begins to use them.
    EchoServerThread()
        : server_(torvinet::tools::make_scripted_server(torvinet::tools::server_mode::echo,
                                                        torvinet::tools::shared_keys())),
          port_(server_->port()),
          thread_([this] {
              while (!stopping_) {
                  server_->poll();
                  std::this_thread::yield();
              }
          }) {}
    ~EchoServerThread() {
        // The flag must be set before the join, or the loop would never end. Joining here also
        // keeps server_ alive until the last poll is over.
        stopping_ = true;
        thread_.join();
    }
    EchoServerThread(const EchoServerThread&) = delete;
    EchoServerThread& operator=(const EchoServerThread&) = delete;

    std::uint16_t port() const { return port_; }
    const torvinet::key_pin& pin() const { return torvinet::tools::shared_keys().pin(); }

private:
    std::unique_ptr<torvinet::tools::scripted_server> server_;
    const std::uint16_t port_;
    std::atomic<bool> stopping_{false};
    // Must stay the last member, because its loop reads server_ and stopping_ as soon as it
    // starts.
    std::thread thread_;
};
