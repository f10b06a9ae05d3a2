/*
 * Relays TCP connections between clients and a server on the loopback address, and from time to
 * time injects a fatal fault into one of them. A single thread does the work: each round it polls
 * all sockets, lets the links serve theirs, drops finished links, accepts new clients and then
 * sees whether a fault is due. The destructor ends the loop through stopping_ and waits for the
 * thread.
 */
#include "soak/relay.hpp"

#include <algorithm>
#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include "torvinet/tools/loopback.hpp"

namespace soak {

namespace {

// Limits each wait, so that the loop notices stopping_ and due faults even when no socket is
// active.
constexpr int kPollMs = 2;

// Small writes go out at once, so chopped pieces stay apart on the wire.
void sendAtOnce(int socket) {
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A connect to the server, still under way; invalid when even that failed.
torvinet::unique_fd connectServer(std::uint16_t port) {
    torvinet::unique_fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return socket;
    sendAtOnce(socket.get());
    const sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    // A non-blocking connect usually reports EINPROGRESS, which means it is still under way and
    // has not failed.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        return torvinet::unique_fd();
    }
    return socket;
}

// Draws the wait until the next fault, so that each connection meets one every so often.
milliseconds faultGap(std::size_t links, std::mt19937_64& random) {
    // Faults are drawn for all links together, so the mean gap shrinks as links are added: with 50
    // links it is a fiftieth of that for one, and each link keeps the same average rate. The floor
    // of 1 avoids dividing by zero.
    const double mean = kMeanSecondsBetweenFaultsPerLink * 1000.0 / static_cast<double>(std::max<std::size_t>(links, 1));
    return milliseconds(static_cast<milliseconds::rep>(std::exponential_distribution<double>(1.0 / mean)(random)));
}

}  // namespace

Relay::Relay(const RelaySettings& settings)
    : settings_(settings),
      listener_(torvinet::tools::listen_loopback()),
      port_(torvinet::tools::bound_port(listener_.get())),
      random_(settings.seed),
      nextFault_(settings.faultsFrom),
      thread_([this] { run(); }) {}

Relay::~Relay() {
    stopping_ = true;
    thread_.join();
}

void Relay::run() {
    std::vector<pollfd> waits;
    while (!stopping_) {
        // Slot 0 is the listener; link i then owns slots 1 + 2i and 2 + 2i, which the serving loop
        // below relies on.
        waits.assign(1, pollfd{listener_.get(), POLLIN, 0});
        for (const auto& link : links_) {
            waits.push_back({link->clientSocket(), link->clientInterest(), 0});
            waits.push_back({link->serverSocket(), link->serverInterest(), 0});
        }
        ::poll(waits.data(), waits.size(), kPollMs);
        const TimePoint now = SteadyClock::now();
        for (std::size_t i = 0; i < links_.size(); ++i) {
            links_[i]->serve(waits[1 + 2 * i].revents, waits[2 + 2 * i].revents, now, random_, counts_);
        }
        // Links are removed and added only after all have been served, because a change to links_
        // before that would put it out of step with `waits`.
        std::erase_if(links_, [](const auto& link) { return link->finished(); });
        if ((waits.front().revents & POLLIN) != 0) acceptClients();
        scheduleFault(now);
    }
}

void Relay::acceptClients() {
    for (;;) {
        torvinet::unique_fd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client.valid()) {
            // These errors concern one call or one client that gave up, so the next client is
            // still tried; any other error ends this round.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        torvinet::unique_fd server = connectServer(settings_.serverPort);
        if (!server.valid()) {
            ++counts_.serverConnectFailures;
            continue;
        }
        sendAtOnce(client.get());
        links_.push_back(std::make_unique<RelayLink>(std::move(client), std::move(server)));
        ++counts_.links;
    }
}

void Relay::scheduleFault(TimePoint now) {
    if (now >= settings_.faultsUntil) {
        // Dropping once is enough, since no fault is injected from here on.
        if (!pendingDropped_) {
            for (const auto& link : links_) link->dropPendingFault();
            pendingDropped_ = true;
        }
        return;
    }
    if (now < settings_.faultsFrom || now < nextFault_) return;
    // Drawn before a link is sought, so when none is ready this fault is skipped instead of being
    // tried again on every round.
    nextFault_ = now + faultGap(links_.size(), random_);
    std::vector<RelayLink*> ready;
    for (const auto& link : links_) {
        if (link->canFault(now)) ready.push_back(link.get());
    }
    if (ready.empty()) return;
    // The distribution includes both its limits, hence size - 1; the return above keeps that from
    // wrapping around at zero.
    RelayLink* chosen = ready[std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(random_)];
    const FatalFault fault = kFatalFaults[std::uniform_int_distribution<std::size_t>(0, kFatalFaults.size() - 1)(random_)];
    chosen->inject(fault, now, random_, counts_);
}

}  // namespace soak
