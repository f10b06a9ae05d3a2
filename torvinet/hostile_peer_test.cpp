// Peers that flood or stop reading, against a server polled on its own thread as a game
// server runs, while a well-behaved client keeps asking.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include "torvinet/client.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/server.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/shared_keys.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;
using tools::make_packet;

constexpr std::uint8_t kEchoed = 7;
constexpr std::size_t kSocketRead = 64 * 1024;  // one receive call of the transport
constexpr std::size_t kMiB = 1024 * 1024;

// The most one poll of the serving thread held or handed over.
struct poll_peaks {
    std::size_t handed_bytes = 0;
    std::size_t handed_packets = 0;
    std::size_t receive_buffers = 0;  // of one connection: partial frame and read-ahead
    std::size_t ended = 0;            // connections reported lost, in all
};

// Echoes requests of one id and ends what the transport reports lost.
class served_server {
public:
    explicit served_server(peer_options options = {})
        : server_(0, tools::shared_keys().public_path(), tools::shared_keys().private_path(), 10000, 30000, "",
                  "127.0.0.1", options),
          port_(server_.port()),
          thread_([this] { serve(); }) {}
    ~served_server() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port() const { return port_; }
    const peer_options& options() const { return server_.options; }
    poll_peaks peaks() const {
        const std::lock_guard lock(mutex_);
        return peaks_;
    }

private:
    void serve() {
        while (!stop_) {
            std::vector<pollfd> watched = server_.watch_list();
            ::poll(watched.data(), watched.size(), server_.has_pending_work() ? 0 : 5);
            const packets out = server_.process(true);
            poll_peaks seen;
            for (const packet& p : out) {
                seen.handed_bytes += p.bytes.size();
                if (p.id == id_disconnection || p.id == id_timeout) {
                    server_.disconnect(p.fd);
                    ++seen.ended;
                } else if (p.id == kEchoed) {
                    server_.send(p.fd, p);
                }
            }
            for (const auto& [socket, conn] : server_.connections) {
                seen.receive_buffers =
                    std::max(seen.receive_buffers, conn.r.payload.capacity() + conn.unread.capacity());
            }
            const std::lock_guard lock(mutex_);
            peaks_.handed_bytes = std::max(peaks_.handed_bytes, seen.handed_bytes);
            peaks_.handed_packets = std::max(peaks_.handed_packets, out.size());
            peaks_.receive_buffers = std::max(peaks_.receive_buffers, seen.receive_buffers);
            peaks_.ended += seen.ended;
        }
    }

    server server_;
    const std::uint16_t port_;
    mutable std::mutex mutex_;
    poll_peaks peaks_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::unique_ptr<client> connected_client(std::uint16_t port) {
    auto c = std::make_unique<client>("127.0.0.1", port, 30000, tools::shared_keys().pin());
    const bool made = tools::poll_until([&] {
        const packets got = c->process();
        return std::any_of(got.begin(), got.end(), [](const packet& p) { return p.id == id_connection; });
    });
    EXPECT_TRUE(made) << "no handshake";
    return c;
}

// How long one echoed request takes; nothing when no echo came within 5 s.
std::optional<std::chrono::steady_clock::duration> round_trip(client& c) {
    const auto start = std::chrono::steady_clock::now();
    if (c.send(make_packet(kEchoed, tools::pattern(100))) != step_done) return std::nullopt;
    const bool echoed = tools::poll_until(
        [&] {
            const packets got = c.process();
            return std::any_of(got.begin(), got.end(), [](const packet& p) { return p.id == kEchoed; });
        },
        5s);
    if (!echoed) return std::nullopt;
    return std::chrono::steady_clock::now() - start;
}

void expect_answers_within_a_second(client& good, int count) {
    for (int i = 0; i < count; ++i) {
        const auto took = round_trip(good);
        ASSERT_TRUE(took) << "no echo " << i;
        EXPECT_LT(*took, 1s) << i;
    }
}

// Stated bounds: a connection holds at most one frame and one read; a poll hands over at most
// a read budget and a frame, and a read's packet allowance, per connection.
void expect_within_bounds(const poll_peaks& peaks, const peer_options& options, std::size_t connections) {
    EXPECT_LE(peaks.receive_buffers, options.max_payload + kSocketRead);
    EXPECT_LE(peaks.handed_bytes, connections * (options.read_budget + options.max_payload));
    EXPECT_LE(peaks.handed_packets, connections * options.max_packets_per_read);
}

TEST(HostilePeers, FloodsLeaveTheServerWithinBoundsAndOthersAnsweredWithinASecond) {
    const struct {
        const char* name;
        bool heartbeats;
    } floods[] = {{"heartbeats", true}, {"60 KiB frames", false}};
    for (const auto& flood : floods) {
        SCOPED_TRACE(flood.name);
        served_server server;
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> flooded{0};
        std::thread flooder([&] {
            const std::unique_ptr<client> c = connected_client(server.port());
            const bytes beats(kSocketRead, id_heartbeat);
            while (!stop) {
                if (flood.heartbeats) {
                    const ssize_t sent = ::send(c->fd, beats.data(), beats.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (sent > 0) flooded += static_cast<std::size_t>(sent);
                } else if (!c->connection->has_unsent()) {
                    if (c->send(make_packet(8, bytes(60 * 1024, 0x5A))) == step_done) flooded += 60 * 1024;
                }
                c->process();
                pollfd writable{c->fd, POLLOUT, 0};
                ::poll(&writable, 1, 10);
            }
        });
        // The flood's volume is the flooder's pace, slow under sanitizers and load: wait for it
        // generously; the bounds and the good client's answer times are what is checked.
        EXPECT_TRUE(tools::poll_until([&] { return flooded >= 16 * kMiB; }, 60s));
        const std::unique_ptr<client> good = connected_client(server.port());
        expect_answers_within_a_second(*good, 5);
        EXPECT_TRUE(tools::poll_until([&] { return flooded >= 64 * kMiB; }, 60s));
        stop = true;
        flooder.join();
        expect_within_bounds(server.peaks(), server.options(), 2);
    }
}

TEST(HostilePeers, ClientsThatDoNotReadAreDroppedAndDelayNoOtherAnswer) {
    peer_options options;
    options.max_unsent = 2 * kMiB;
    served_server server(options);
    std::vector<std::unique_ptr<client>> stalled;
    for (int i = 0; i < 4; ++i) {
        stalled.push_back(connected_client(server.port()));
        const int small = 16 * 1024;
        setsockopt(stalled.back()->fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    const std::unique_ptr<client> good = connected_client(server.port());
    // The stalled clients ask for 1 MiB echoes and never read one, while the good client asks.
    const auto keep_asking = [&] {
        for (const std::unique_ptr<client>& c : stalled) {
            if (c->connection->failed) continue;
            if (c->connection->has_unsent()) {
                c->flush(c->fd, *c->connection);
            } else {
                c->send(make_packet(kEchoed, bytes(kMiB, 0x33)));
            }
        }
        return server.peaks().ended == stalled.size();
    };
    for (int asked = 0; asked < 5; ++asked) {
        tools::poll_until(keep_asking, 100ms);
        expect_answers_within_a_second(*good, 1);
    }
    EXPECT_TRUE(tools::poll_until(keep_asking));
    EXPECT_EQ(server.peaks().ended, stalled.size());
    expect_answers_within_a_second(*good, 1);
    expect_within_bounds(server.peaks(), server.options(), stalled.size() + 1);
}

}  // namespace
}  // namespace torvinet
