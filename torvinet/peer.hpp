#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>

#include "torvinet/conn_info.hpp"
#include "torvinet/frame.hpp"
#include "torvinet/packet.hpp"
#include "torvinet/time_source.hpp"

namespace torvinet {

struct peer_options {
    // A frame announcing a longer payload ends its connection.
    std::size_t max_payload = default_max_payload;
    // One read of a connection takes at most this many bytes and hands over at most this many
    // packets; the rest waits for the next poll, so no peer holds a poll or floods its owner.
    std::size_t read_budget = 1024 * 1024;
    std::size_t max_packets_per_read = 4096;
    // Frames may wait for a full socket up to this many bytes a connection; one more ends it.
    std::size_t max_unsent = 2 * default_max_payload;
    // Server only: bytes of unfinished frames across all connections; past it the connection
    // stalled longest in a frame is dropped.
    std::size_t max_partial_total = 64 * 1024 * 1024;
    std::shared_ptr<const time_source> clock = steady_time();
};

// One held-back send.
struct delayed_send {
    int fd = -1;
    packet pkt;
    time_source::time_point due{};
};

// A local event for the owner: the event's id, no bytes, and the connection's socket.
packet local_event(std::uint8_t id, int socket);

// The connection machinery shared by the client and the server: writing frames to and reading
// them from non-blocking sockets, heartbeat filtering, delayed sends and teardown.
// Used by one thread at a time.
class peer {
public:
    using connection_table = std::unordered_map<int, conn_info>;

    explicit peer(peer_options options = {});

    // Sends now, or through the backlog when a maximum send delay is set. 0 success, 1 failure.
    int send(int socket, conn_info& conn, packet p);
    // Queues one frame behind the connection's unsent bytes and writes what the socket takes
    // now; never waits. Application ids are refused before the connected state; any other
    // failure, including unsent bytes past the limit, marks the connection failed.
    int send_packet(int socket, conn_info& conn, const packet& p);
    // Queues raw bytes the same way. 0 success, 1 failure.
    int send_sock(int socket, conn_info& conn, const std::uint8_t* bytes, std::size_t count);
    // Writes the connection's unsent bytes as far as the socket takes them: 0 all written,
    // 1 connection gone (marked failed), 2 some left for later.
    int flush(int socket, conn_info& conn);
    // flush() on every connection with unsent bytes.
    void flush_all();
    // Whether the socket can be written within `timeout_ms`: 0 yes, 1 the socket reports an
    // error, 2 not yet.
    int poll_write(int socket, int timeout_ms);
    // One receive of at most `wanted` bytes, added to `received`: 0 all arrived, 1 connection
    // gone, 2 try again later.
    int recv_sock(int socket, std::uint8_t* buffer, std::size_t wanted, len_t& received);
    // Reads complete packets until the socket is drained or `out` holds `max` (0: no limit):
    // 0 limit reached, 1 connection gone or unusable, 2 no more data for now.
    int recv(int socket, conn_info& conn, packets& out, std::size_t max);

    void flush_backlog();
    static void remove_heartbeats(packets& list);
    void close(int socket);
    // Forgets a connection and its held-back sends without closing its socket.
    connection_table::iterator disconnect(connection_table::iterator position);
    std::string address(int socket) const;

    int fd = -1;
    std::int64_t min_send_delay = 0;
    std::int64_t max_send_delay = 0;
    connection_table connections{10};
    std::deque<delayed_send> backlog;
    std::minstd_rand0 random;
    peer_options options;

protected:
    time_source::time_point now() const { return options.clock->now(); }

private:
    bool queue_fits(conn_info& conn, std::size_t count);

    std::vector<std::uint8_t> incoming_;
};

}  // namespace torvinet
