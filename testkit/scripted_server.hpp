#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/semver.hpp"
#include "testkit/held_replies.hpp"
#include "testkit/reply_rules.hpp"
#include "testkit/script.hpp"
#include "torvinet/key_pin.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/packet.hpp"
#include "torvinet/server.hpp"
#include "torvinet/socket_ops.hpp"
#include "torvinet/time_source.hpp"

namespace testkit {

// What the server answers to the version request unless told otherwise.
inline constexpr SemVer kDefaultProtocolVersion{3, 1, 0};

struct ServerOptions {
    // 0 picks a free port; read it back with port().
    std::uint16_t port = 0;
    std::int64_t heartbeatIntervalMs = 10000;
    std::int64_t timeoutMs = 30000;
    // Drives heartbeats, the server's own silence time-out and reply delays. It is read on the
    // serving thread, so a test that steps a manual clock polls the server itself.
    std::shared_ptr<const torvinet::time_source> clock = torvinet::steady_time();
    // The key pair offered in the handshake, read at construction only. Null: one pair made
    // once for the whole process.
    const torvinet::key_files* keys = nullptr;
};

// A stand-in for the game server on 127.0.0.1: the real transport and handshake, answers from
// a script, and knobs for the faults a client must survive. It knows no game rules.
//
// Either serve on its own thread (start) or let the test drive it (poll). Every other call is
// safe from any thread at any time; a change reaches the connections at the next serving step.
class ScriptedServer {
public:
    // A script without an answer to the version request (7) gets kDefaultProtocolVersion.
    explicit ScriptedServer(Script script = {}, ServerOptions options = {});
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::uint16_t port() const { return port_; }
    // SHA-256 of the DER public key, as the client pins it, and as hex text.
    const torvinet::key_pin& pin() const { return server_.public_key_pin(); }
    std::string pinHex() const;

    // Serves on a thread of its own until stop() or destruction.
    void start();
    void stop();
    // One serving step on the caller's thread; raises std::logic_error while the thread serves.
    void poll();

    // The script: answers queued per request id (see Script) and pushed messages.
    // With a match, only the requests it fits take the answer; the match runs on the serving
    // thread while the script is locked, so it only decodes the request.
    void addAnswer(std::uint8_t requestId, Answer answer, RequestMatch fits = {});
    void setAnswer(std::uint8_t requestId, Answer answer);
    void setProtocolVersion(SemVer version);
    // Sent to every client connected at the next step.
    void push(torvinet::packet message);

    // Knobs. Delays count on the options' clock from the moment the request is read; a delay
    // of the request's own id wins over the one for all.
    void setReplyDelay(std::chrono::milliseconds delay);
    void setReplyDelay(std::uint8_t requestId, std::chrono::milliseconds delay);
    // Dropped requests are logged and never answered.
    void setDropped(std::uint8_t requestId, bool dropped);
    // Ends every connection, made or in the handshake.
    void closeConnections();
    // The next request of the id is logged, not answered, and its connection ended.
    void closeAfterNext(std::uint8_t requestId);
    // A silent server reads, writes and accepts nothing, not even heartbeats; what was asked
    // of it meanwhile happens when it speaks again.
    void setSilent(bool silent);
    // A refusing server closes new connections before their handshake; made ones stay.
    void setRefusing(bool refusing);

    // Every request received (id, payload bytes, socket), in order.
    std::vector<torvinet::packet> requests() const;
    std::size_t requestCount(std::uint8_t requestId) const;
    // The oldest request of the id that no earlier call returned, waiting at most `timeout` for
    // it to arrive; nothing when none came. Only a serving thread can deliver one during the
    // wait: a polled server is polled between calls.
    std::optional<torvinet::packet> waitForRequest(std::uint8_t requestId, std::chrono::milliseconds timeout);
    // Clients through the handshake and still connected; handshakes completed in all.
    std::size_t connectedCount() const;
    std::size_t handshakeCount() const;
    bool waitForConnectedCount(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Controls {
        bool silent = false;
        bool refusing = false;
        bool closeAll = false;
        std::vector<torvinet::packet> pushes;
    };

    static torvinet::server listen(const ServerOptions& options);
    void serve();
    void step();
    Controls takeControls();
    void refuseNewConnections();
    void closeAll();
    void handle(const torvinet::packet& received);
    void answer(const torvinet::packet& request);
    void sendDueReplies();
    void connectionMade(int socket);
    void endConnection(int socket);
    void waitForActivity();
    void wake();
    template <class Change>
    void control(Change change);
    template <class Ready>
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout, Ready ready) const;

    // The serving side: touched only by the thread that serves or polls.
    torvinet::server server_;
    std::shared_ptr<const torvinet::time_source> clock_;
    std::set<int> connected_;
    HeldReplies held_;
    const std::uint16_t port_;

    // Shared with the controlling threads.
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Script script_;
    ReplyRules rules_;
    Controls controls_;
    std::vector<torvinet::packet> requests_;
    std::map<std::uint8_t, std::size_t> returned_;
    std::size_t connectedCount_ = 0;
    std::size_t handshakes_ = 0;

    torvinet::unique_fd wakeup_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace testkit
