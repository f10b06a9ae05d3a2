/*
 * Runs a game server that answers clients from a script, stepped by its own thread after start or
 * by the caller through poll. One step applies the test's controls, processes the network, holds
 * the answers and sends those that are due. The stepping side uses the connection set, held
 * replies and server object without a lock; script, rules, controls, request log and counters are
 * shared under mutex_. Test calls change that shared state and wake the thread, while waiting
 * calls sleep on changed_ until a request or connection change is recorded.
 */
#include "testkit/scripted_server.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>

#include "protocol/message_id.hpp"
#include "torvinet/conn_info.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/tools/shared_keys.hpp"

namespace testkit {

namespace {

// The longest a serving thread sleeps between steps: bounds how late heartbeats and delayed
// replies go out.
constexpr int kIdleWaitMs = 10;

}  // namespace

template <class Ready>
bool ScriptedServer::waitUntil(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout,
                               Ready ready) const {
    // The deadline runs on real time even when clock_ is another time source. A condition that
    // already holds returns at once.
    return changed_.wait_until(lock, std::chrono::steady_clock::now() + timeout, ready);
}

ScriptedServer::ScriptedServer(Script script, ServerOptions options)
    : server_(listen(options)),
      clock_(options.clock),
      port_(server_.port()),
      script_(std::move(script)),
      wakeup_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!wakeup_.valid()) torvinet::raise_transport_error();
    // A version answer in the given script wins over the default.
    if (!script_.has(ID_PROTOCOL_VERSION)) script_.set(ID_PROTOCOL_VERSION, {versionReply(kDefaultProtocolVersion)});
}

ScriptedServer::~ScriptedServer() { stop(); }

torvinet::server ScriptedServer::listen(const ServerOptions& options) {
    const torvinet::key_files& keys = options.keys != nullptr ? *options.keys : torvinet::tools::shared_keys();
    torvinet::peer_options peer;
    peer.clock = options.clock;
    return torvinet::server(options.port, keys.public_path(), keys.private_path(), options.heartbeatIntervalMs,
                            options.timeoutMs, "", "127.0.0.1", peer);
}

std::string ScriptedServer::pinHex() const { return torvinet::to_hex(pin()); }

void ScriptedServer::start() {
    if (thread_.joinable()) throw std::logic_error("the scripted server is already serving");
    // Reset before the thread exists, or a restart after stop would find the old true and end at
    // once.
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
}

void ScriptedServer::stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    wake();
    thread_.join();
}

void ScriptedServer::poll() {
    if (thread_.joinable()) throw std::logic_error("the scripted server serves on its own thread");
    step();
}

void ScriptedServer::serve() {
    while (!stopping_) {
        try {
            step();
        } catch (const std::exception& e) {
            // One failed step costs only what it was doing; the other clients are still served.
            std::fprintf(stderr, "scripted server step failed: %s\n", e.what());
        }
        waitForActivity();
    }
}

// Closing comes before pushing, so a push requested together with closeConnections reaches none of
// the closed clients. Due replies go last, so an answer without delay leaves in the step that read
// its request.
void ScriptedServer::step() {
    const Controls controls = takeControls();
    if (controls.silent) return;
    if (controls.closeAll) closeAll();
    if (controls.refusing) refuseNewConnections();
    for (const torvinet::packet& message : controls.pushes) {
        for (const int socket : connected_) server_.send(socket, message);
    }
    for (const torvinet::packet& received : server_.process(!controls.refusing)) handle(received);
    sendDueReplies();
}

ScriptedServer::Controls ScriptedServer::takeControls() {
    const std::lock_guard lock(mutex_);
    Controls taken;
    taken.silent = controls_.silent;
    // Returning here leaves closeAll and the pushes in place: a message pushed during silence goes
    // out in the first step after it.
    if (taken.silent) return taken;
    taken.refusing = controls_.refusing;
    taken.closeAll = std::exchange(controls_.closeAll, false);
    taken.pushes = std::exchange(controls_.pushes, {});
    return taken;
}

// Connected clients stay; those not yet in the connected state are dropped. Their sockets are
// collected first so that disconnect does not run while the map is walked.
void ScriptedServer::refuseNewConnections() {
    server_.process_accept();
    std::vector<int> unmade;
    for (const auto& [socket, conn] : server_.connections) {
        if (conn.state != torvinet::state_connected) unmade.push_back(socket);
    }
    for (const int socket : unmade) server_.disconnect(socket);
}

void ScriptedServer::closeAll() {
    std::vector<int> sockets;
    for (const auto& [socket, conn] : server_.connections) sockets.push_back(socket);
    for (const int socket : sockets) endConnection(socket);
}

void ScriptedServer::handle(const torvinet::packet& received) {
    switch (received.id) {
        case torvinet::id_connection: connectionMade(received.fd); break;
        case torvinet::id_disconnection:
        case torvinet::id_timeout: endConnection(received.fd); break;
        default:
            if (torvinet::is_application_id(received.id)) answer(received);
            break;
    }
}

void ScriptedServer::answer(const torvinet::packet& request) {
    Response response;
    {
        const std::lock_guard lock(mutex_);
        // Logged before any rule applies, so dropped and closing requests count too.
        requests_.push_back(request);
        changed_.notify_all();
        // Requests that arrived with the one that ended their connection go unanswered.
        if (!connected_.contains(request.fd)) return;
        response = respond(script_, rules_, request.id);
    }
    // Done outside the lock, because endConnection locks mutex_ itself and would deadlock.
    if (response.closeConnection) {
        endConnection(request.fd);
    } else if (!response.replies.empty()) {
        // With a delay of 50 ms, a request handled at 1000 ms is due at 1050 and leaves in the
        // first step from then on.
        held_.hold(request.fd, clock_->now() + response.delay, std::move(response.replies));
    }
}

void ScriptedServer::sendDueReplies() {
    for (torvinet::packet& reply : held_.takeDue(clock_->now())) {
        const int socket = reply.fd;
        server_.send(socket, std::move(reply));
    }
}

void ScriptedServer::connectionMade(int socket) {
    connected_.insert(socket);
    const std::lock_guard lock(mutex_);
    ++handshakes_;
    // Test threads read this copy of the size under the mutex, so they need not touch connected_.
    connectedCount_ = connected_.size();
    changed_.notify_all();
}

void ScriptedServer::endConnection(int socket) {
    server_.disconnect(socket);
    held_.forget(socket);
    // A socket that never finished connecting, or was ended before, changes no count.
    if (connected_.erase(socket) == 0) return;
    const std::lock_guard lock(mutex_);
    connectedCount_ = connected_.size();
    changed_.notify_all();
}

void ScriptedServer::waitForActivity() {
    bool silent = false;
    {
        const std::lock_guard lock(mutex_);
        silent = controls_.silent;
    }
    // Sockets a silent server will not read would wake it at once, over and over.
    std::vector<pollfd> watched = silent ? std::vector<pollfd>{} : server_.watch_list();
    // Watched in silence too, so that new controls and stop still cut the sleep short.
    watched.push_back({wakeup_.get(), POLLIN, 0});
    const bool ready = !silent && server_.has_pending_work();
    ::poll(watched.data(), watched.size(), ready ? 0 : kIdleWaitMs);
    eventfd_t drained = 0;
    // Reading resets the counter; left standing, it would make each later poll return at once. The
    // descriptor is nonblocking, so reading without a wake does not stall.
    eventfd_read(wakeup_.get(), &drained);
}

// The counter keeps the signal, so a wake that comes before the thread polls is not lost.
void ScriptedServer::wake() { eventfd_write(wakeup_.get(), 1); }

template <class Change>
void ScriptedServer::control(Change change) {
    {
        const std::lock_guard lock(mutex_);
        change();
    }
    wake();
}

// Queues behind what is there. If the constructor set the default version reply, that one answers
// once before an added version answer gets its turn.
void ScriptedServer::addAnswer(std::uint8_t requestId, Answer answer) {
    control([&] { script_.add(requestId, std::move(answer)); });
}

void ScriptedServer::setAnswer(std::uint8_t requestId, Answer answer) {
    control([&] { script_.set(requestId, std::move(answer)); });
}

void ScriptedServer::setProtocolVersion(SemVer version) { setAnswer(ID_PROTOCOL_VERSION, {versionReply(version)}); }

// Goes to the clients connected when the step runs; with none connected, the message is discarded.
void ScriptedServer::push(torvinet::packet message) {
    control([&] { controls_.pushes.push_back(std::move(message)); });
}

void ScriptedServer::setReplyDelay(std::chrono::milliseconds delay) {
    control([&] { rules_.delay = delay; });
}

// The id's own delay stays in force when the general one is changed later.
void ScriptedServer::setReplyDelay(std::uint8_t requestId, std::chrono::milliseconds delay) {
    control([&] { rules_.delays[requestId] = delay; });
}

void ScriptedServer::setDropped(std::uint8_t requestId, bool dropped) {
    control([&] {
        if (dropped)
            rules_.dropped.insert(requestId);
        else
            rules_.dropped.erase(requestId);
    });
}

void ScriptedServer::closeConnections() {
    control([&] { controls_.closeAll = true; });
}

void ScriptedServer::closeAfterNext(std::uint8_t requestId) {
    // The ids form a set, so asking twice before the request comes still closes once.
    control([&] { rules_.closeAfterNext.insert(requestId); });
}

void ScriptedServer::setSilent(bool silent) {
    control([&] { controls_.silent = silent; });
}

void ScriptedServer::setRefusing(bool refusing) {
    control([&] { controls_.refusing = refusing; });
}

std::vector<torvinet::packet> ScriptedServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t ScriptedServer::requestCount(std::uint8_t requestId) const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                  [requestId](const torvinet::packet& p) { return p.id == requestId; }));
}

std::optional<torvinet::packet> ScriptedServer::waitForRequest(std::uint8_t requestId,
                                                               std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::optional<torvinet::packet> found;
    waitUntil(lock, timeout, [&] {
        // With 9, 44, 9 logged and one 9 already returned, skip starts at 1, passes the first 9
        // and finds the last. The log is searched afresh on each wakeup, as it may have grown.
        std::size_t skip = returned_[requestId];
        for (const torvinet::packet& p : requests_) {
            if (p.id != requestId) continue;
            if (skip == 0) {
                found = p;
                return true;
            }
            --skip;
        }
        return false;
    });
    // A timeout leaves the count alone, so the next call waits for the same request.
    if (found) ++returned_[requestId];
    return found;
}

std::size_t ScriptedServer::connectedCount() const {
    const std::lock_guard lock(mutex_);
    return connectedCount_;
}

std::size_t ScriptedServer::handshakeCount() const {
    const std::lock_guard lock(mutex_);
    return handshakes_;
}

bool ScriptedServer::waitForConnectedCount(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Needs the exact count, so a value that comes and goes before this thread wakes is missed.
    return waitUntil(lock, timeout, [&] { return connectedCount_ == count; });
}

bool ScriptedServer::waitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The total only grows, so a client that connects and leaves quickly is still seen.
    return waitUntil(lock, timeout, [&] { return handshakes_ >= count; });
}

}  // namespace testkit
