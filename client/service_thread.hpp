#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "client/network.hpp"

// The desktop host's stand-in for the Java network service: a thread that starts the
// connection, polls it every period and stops it when asked to end.
class ServiceThread {
public:
    static constexpr std::chrono::milliseconds kPollPeriod{16};

    explicit ServiceThread(Network& net = net_impl, std::chrono::milliseconds period = kPollPeriod);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Ends the polling, stops the connection on the service thread and joins it. Idempotent.
    void stop();

private:
    void run();

    Network& net_;
    const std::chrono::milliseconds period_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
