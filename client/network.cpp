/*
 * Owns the transport client and carries packets between it and the game. start creates the client
 * and stop destroys it; process polls it and either returns the packets or queues them in pending_
 * for getPackets. Transport exceptions are caught and logged here, so callers see a false result
 * or an empty list instead. The null state of client_ is what every operation checks to tell
 * whether a connection object exists.
 */
#include "client/network.hpp"

#include <exception>
#include <iterator>

#include "client/network_time_source.hpp"
#include "engine/clock.hpp"
#include "foundation/log.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/log.hpp"

std::string Network::kConnStr = VANTRY_SERVER_HOST;
std::uint16_t Network::kServerPort = VANTRY_SERVER_PORT;
torvinet::key_pin Network::kServerPin = torvinet::parse_pin(VANTRY_SERVER_PIN).value_or(torvinet::key_pin{});

Network net_impl;

namespace {

spdlog::level::level_enum gameLevel(torvinet::log_level level) {
    switch (level) {
        case torvinet::log_level::warning:
            return spdlog::level::warn;
        case torvinet::log_level::error:
            return spdlog::level::err;
        case torvinet::log_level::info:
            break;
    }
    return spdlog::level::info;
}

void routeTransportLog() {
    // The static initialiser runs once per process, even with several threads calling, so repeated
    // starts do not install the hook again.
    static const bool routed = [] {
        torvinet::set_log_hook(
            [](torvinet::log_level level, const std::string& text) { gameLog().log(gameLevel(level), "{}", text); });
        return true;
    }();
    (void)routed;
}

std::int64_t wallNanos() { return engine::Clock::installed()->epochNanos(); }

}  // namespace

bool Network::start(const std::string& host) {
    const std::lock_guard lock(mutex_);
    gameLog().info("Network::start");
    if (client_) {
        gameLog().info("Network::start with client");
        return true;
    }
    routeTransportLog();
    try {
        torvinet::peer_options options;
        options.clock = engineTimeSource();
        client_ = std::make_unique<torvinet::client>(host, kServerPort, kConnTimeoutMs, kServerPin, options);
        gameLog().info("Connecting to {}", host);
        return true;
    } catch (const std::exception& e) {
        gameLog().error("Failed to start network: {}", e.what());
        return false;
    }
}

void Network::stop() {
    const std::lock_guard lock(mutex_);
    if (!client_) {
        gameLog().info("Network::stop without client");
        return;
    }
    gameLog().info("Network::stop with client");
    try {
        client_->disconnect();
    } catch (const std::exception& e) {
        gameLog().error("torvinet error: {}", e.what());
    }
    // The client is dropped even when disconnect threw, so a later start can create a new one.
    client_.reset();
}

bool Network::send(torvinet::packet packet) {
    const std::lock_guard lock(mutex_);
    if (!client_) {
        gameLog().error("Network::send with no client!");
        return false;
    }
    try {
        // Only step_done counts as sent; any other result gives false without an exception or a
        // log line.
        return client_->send(std::move(packet)) == torvinet::step_done;
    } catch (const std::exception& e) {
        gameLog().error("torvinet error: {}", e.what());
        // Marking the connection as failed lets the next poll report the loss, so the game learns
        // of it through the usual packet path.
        if (client_->connection) client_->connection->failed = true;
        return false;
    }
}

std::string Network::address() const {
    const std::lock_guard lock(mutex_);
    if (!client_) {
        gameLog().error("Tried to get address without client!");
        return "";
    }
    return client_->address();
}

torvinet::packets Network::process(bool queue) {
    const std::lock_guard lock(mutex_);
    if (!client_) return {};
    torvinet::packets received;
    try {
        received = client_->process();
    } catch (const std::exception& e) {
        // After an exception received is still empty and the code goes on, so the background limit
        // is checked even when polling fails.
        gameLog().error("torvinet error: {}", e.what());
    }
    if (!queue) return received;
    // Packets are queued before the limit check, because stop destroys the client but leaves
    // pending_ alone. What the last poll received can therefore still be fetched. Polls with queue
    // false return earlier and never apply the limit.
    pending_.insert(pending_.end(), std::make_move_iterator(received.begin()), std::make_move_iterator(received.end()));
    if (backgroundLimitPassed()) stop();
    return {};
}

torvinet::packets Network::getPackets() {
    const std::lock_guard lock(mutex_);
    torvinet::packets taken;
    // The swap hands over everything queued and leaves pending_ empty, so no packet is delivered
    // twice.
    taken.swap(pending_);
    return taken;
}

void Network::toBackground() {
    const std::lock_guard lock(mutex_);
    inBackground_ = true;
    backgroundSinceNanos_ = wallNanos();
}

bool Network::fromBackground(bool& restarted) {
    const std::lock_guard lock(mutex_);
    inBackground_ = false;
    if (client_) {
        gameLog().info("Network::fromBackground with client");
        restarted = false;
        return true;
    }
    gameLog().info("Network::fromBackground without client");
    // Set before the attempt, so it is true even when start fails; the return value tells whether
    // a client exists.
    restarted = true;
    // start locks mutex_ again on this thread, which works only because the mutex is recursive.
    return start(kConnStr);
}

bool Network::backgroundLimitPassed() const {
    const auto away = std::chrono::nanoseconds(wallNanos() - backgroundSinceNanos_);
    // The start time may be stale or still 0 in the foreground, so the elapsed time counts only
    // together with inBackground_. Exactly 120 seconds away is still allowed.
    return inBackground_ && away > kBackgroundTimeMax;
}
