/*
 * Runs the connection's start, polling and stop on one owned thread, which stop ends and joins.
 */
#include "client/service_thread.hpp"

#include "client/network_service.hpp"

// thread_ is declared last, so the mutex, condition variable and flag exist before run can use
// them.
ServiceThread::ServiceThread(Network& net, std::chrono::milliseconds period)
    : net_(net), period_(period), thread_([this] { run(); }) {}

ServiceThread::~ServiceThread() { stop(); }

void ServiceThread::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServiceThread::run() {
    startNetworkService(net_);
    std::unique_lock lock(mutex_);
    // The lock is released during each poll, so stop can set the flag without waiting for the poll
    // to finish.
    while (!wake_.wait_for(lock, period_, [this] { return stopping_; })) {
        lock.unlock();
        processNetworkService(net_);
        lock.lock();
    }
    lock.unlock();
    stopNetworkService(net_);
}
