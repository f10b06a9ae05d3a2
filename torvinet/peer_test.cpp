/*
 * Exercises the peer's send, receive, delay and teardown paths over a local socket pair, with a
 * clock the tests advance by hand. linked_peers supplies the two descriptors, the clock and
 * open(), which puts a connection straight into a chosen state with ready ciphers, so no handshake
 * is needed. Both ends run in the same thread, so a test alternates writing and reading itself and
 * uses poll_until where several rounds may be needed. Lowered limits and a shrunken send buffer
 * bring the queue, byte and packet bounds within reach of little data.
 */
#include "torvinet/peer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include "torvinet/ids.hpp"
#include "torvinet/socket_ops.hpp"
#include "torvinet/tools/loopback.hpp"
#include "torvinet/tools/manual_clock.hpp"
#include "torvinet/tools/poll_until.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using tools::make_packet;

const bytes kKey(16, 0x11);
const bytes kIv(16, 0x22);

// Two peers joined by a socket pair, each with one connection keyed alike.
struct linked_peers {
    linked_peers() {
        int pair[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        near_end = unique_fd(pair[0]);
        far_end = unique_fd(pair[1]);
        set_nonblocking(near_end.get());
        set_nonblocking(far_end.get());
    }
    peer_options options() {
        peer_options o;
        o.clock = clock;
        // This is 262144 bytes, the figure the queue-limit test expects in the log.
        o.max_unsent = 256 * 1024;
        return o;
    }
    conn_info& open(peer& p, int socket, int state = state_connected) {
        // References into an unordered_map survive later insertions, so the returned conn stays
        // usable until its own entry is erased.
        conn_info& conn = p.connections.try_emplace(socket, clock->now()).first->second;
        conn.state = state;
        EXPECT_TRUE(cipher_init(true, conn.ctx_enc.get(), kKey, kIv));
        EXPECT_TRUE(cipher_init(false, conn.ctx_dec.get(), kKey, kIv));
        return conn;
    }
    bytes pending_at_far_end() {
        bytes out(1 << 16);
        // Reading removes the bytes, so a second call shows only what was sent since. Nothing
        // pending, a closed socket and an error each give an empty result.
        const ssize_t got = ::recv(far_end.get(), out.data(), out.size(), MSG_DONTWAIT);
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return out;
    }

    std::shared_ptr<tools::manual_clock> clock = std::make_shared<tools::manual_clock>();
    unique_fd near_end, far_end;
};

TEST(PeerSend, RefusesApplicationIdsBeforeConnectedAndWritesNothing) {
    linked_peers link;
    peer sender(link.options());
    conn_info& conn = link.open(sender, link.near_end.get(), state_versioned);
    EXPECT_EQ(sender.send(link.near_end.get(), conn, make_packet(20, {1})), step_failed);
    EXPECT_TRUE(link.pending_at_far_end().empty());
    // A refusal because of state leaves the connection usable, which the heartbeat below relies
    // on: its id 5 is under 7, so it passes, and with no payload its frame is the single byte
    // 0x05.
    EXPECT_FALSE(conn.failed);

    EXPECT_EQ(sender.send(link.near_end.get(), conn, make_packet(id_heartbeat, {})), step_done);
    EXPECT_EQ(link.pending_at_far_end(), bytes{0x05});
}

TEST(PeerSend, OneFrameArrivesDecryptedOnTheOtherSide) {
    linked_peers link;
    peer sender(link.options()), receiver(link.options());
    conn_info& out = link.open(sender, link.near_end.get());
    conn_info& in = link.open(receiver, link.far_end.get());
    for (std::uint8_t id : {7, 8, 9}) {
        // Length and content both follow the id, so id 8 carries eight bytes of 8 and a mixed-up
        // frame would show.
        ASSERT_EQ(sender.send(link.near_end.get(), out, make_packet(id, bytes(id, id))), step_done);
    }
    packets received;
    EXPECT_EQ(receiver.recv(link.far_end.get(), in, received, 0), step_waiting);
    ASSERT_EQ(received.size(), 3u);
    for (std::uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].id, 7 + i);
        EXPECT_EQ(received[i].bytes, bytes(7 + i, 7 + i));
        EXPECT_EQ(received[i].fd, link.far_end.get());
    }
}

TEST(PeerRecv, LimitKeepsFollowingPacketsForTheNextRead) {
    linked_peers link;
    peer sender(link.options()), receiver(link.options());
    conn_info& out = link.open(sender, link.near_end.get());
    conn_info& in = link.open(receiver, link.far_end.get());
    sender.send(link.near_end.get(), out, make_packet(7, {1}));
    sender.send(link.near_end.get(), out, make_packet(8, {2}));

    packets first, second;
    // Reaching max gives step_done even though the second frame may already be off the socket. The
    // next recv takes it from conn.unread before trying the socket again.
    EXPECT_EQ(receiver.recv(link.far_end.get(), in, first, 1), step_done);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, 7);
    EXPECT_EQ(receiver.recv(link.far_end.get(), in, second, 0), step_waiting);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].id, 8);
    EXPECT_EQ(second[0].bytes, bytes{2});
}

TEST(PeerRecv, OneReadTakesAtMostItsBudgetAndItsPacketAllowance) {
    linked_peers link;
    peer_options bounded = link.options();
    bounded.read_budget = 16 * 1024;
    bounded.max_packets_per_read = 100;
    peer sender(link.options()), receiver(bounded);
    conn_info& out = link.open(sender, link.near_end.get());
    conn_info& in = link.open(receiver, link.far_end.get());
    const auto waiting_in_socket = [&] {
        int count = 0;
        EXPECT_EQ(ioctl(link.far_end.get(), FIONREAD, &count), 0);
        return static_cast<std::size_t>(count);
    };

    // Each byte is a complete heartbeat frame, so this is 1000 packets in fewer bytes than the
    // 16384-byte budget, and the packet allowance is what stops the read.
    tools::write_all(link.near_end.get(), bytes(1000, id_heartbeat));
    packets beats;
    EXPECT_EQ(receiver.recv(link.far_end.get(), in, beats, 0), step_done);
    EXPECT_EQ(beats.size(), 100u);
    EXPECT_LE(in.unread.size(), 1000u - 100u);
    // Nine more rounds of 100 take the remaining 900. beats is not cleared, which also shows that
    // the allowance counts from the list's current size.
    for (std::size_t total = 100; total < 1000; total += 100) {
        const std::size_t had = beats.size();
        receiver.recv(link.far_end.get(), in, beats, 0);
        EXPECT_EQ(beats.size() - had, 100u);
    }

    for (int i = 0; i < 8; ++i) {
        // Eight payloads make 64000 bytes, well over the 16384-byte budget, and eight packets stay
        // under the allowance of 100, so here the byte budget ends the read.
        ASSERT_EQ(sender.send(link.near_end.get(), out, make_packet(7, bytes(8000, 1))), step_done);
    }
    const std::size_t before = waiting_in_socket();
    packets frames;
    receiver.recv(link.far_end.get(), in, frames, 0);
    // The drop in FIONREAD measures what recv took from the socket, whether or not it already
    // formed whole packets.
    EXPECT_EQ(before - waiting_in_socket(), bounded.read_budget);
    // The rest comes in later reads, whole and in order.
    ASSERT_TRUE(tools::poll_until([&] {
        receiver.recv(link.far_end.get(), in, frames, 0);
        return frames.size() == 8;
    }));
    EXPECT_EQ(frames.back().bytes, bytes(8000, 1));
}

TEST(PeerRecv, ClosedConnectionYieldsWhatWasReadThenGone) {
    linked_peers link;
    peer sender(link.options()), receiver(link.options());
    conn_info& out = link.open(sender, link.near_end.get());
    conn_info& in = link.open(receiver, link.far_end.get());
    sender.send(link.near_end.get(), out, make_packet(7, {1, 2}));
    tools::write_all(link.near_end.get(), {0x07, 0x05, 0x01});  // half a frame
    // Assigning an empty unique_fd closes the near end. The bytes already sent remain readable,
    // and the receiver sees the close only after them.
    link.near_end = unique_fd();

    packets received;
    int result = step_waiting;
    EXPECT_TRUE(tools::poll_until([&] {
        // A short read returns step_waiting before the close is noticed, so it can take another
        // call to get step_failed. received keeps the packet from the earlier call.
        result = receiver.recv(link.far_end.get(), in, received, 0);
        return result != step_waiting;
    }));
    EXPECT_EQ(result, step_failed);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, (bytes{1, 2}));
}

TEST(PeerSend, FullSocketQueuesUpToTheLimitThenFailsAndStaysFailed) {
    linked_peers link;
    const int small = 4096;
    setsockopt(link.near_end.get(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    peer sender(link.options());
    conn_info& conn = link.open(sender, link.near_end.get());
    tools::log_capture log;

    int result = step_done;
    int accepted = 0;
    // The failing send is counted too, because ++accepted runs before the condition is tested.
    // Even if the socket took nothing, three payloads make 196608 bytes and fit, while the fourth
    // plus its framing passes 262144, hence at least 4.
    for (; accepted < 1000 && result == step_done; ++accepted) {
        result = sender.send(link.near_end.get(), conn, make_packet(7, bytes(64 * 1024, 1)));
        EXPECT_LE(conn.outgoing.size(), sender.options.max_unsent);
    }
    EXPECT_EQ(result, step_failed);
    EXPECT_GE(accepted, 4);  // the queue took what the socket could not
    EXPECT_TRUE(conn.failed);
    EXPECT_THAT(log.lines, HasSubstr("over the limit of 262144"));
    // conn.failed is checked before anything else, so even a one-byte heartbeat is refused now.
    EXPECT_EQ(sender.send(link.near_end.get(), conn, make_packet(id_heartbeat, {})), step_failed);
}

TEST(PeerSend, QueuedFramesGoOutInOrderAsTheSocketDrains) {
    linked_peers link;
    const int small = 4096;
    setsockopt(link.near_end.get(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    peer sender(link.options()), receiver(link.options());
    conn_info& out = link.open(sender, link.near_end.get());
    conn_info& in = link.open(receiver, link.far_end.get());
    for (std::uint8_t id = 7; id < 10; ++id) {
        // Three payloads of 51200 bytes total 153600, under the 262144 limit, so each send
        // succeeds although nobody is reading yet.
        ASSERT_EQ(sender.send(link.near_end.get(), out, make_packet(id, tools::pattern(50 * 1024))), step_done);
    }
    EXPECT_TRUE(out.has_unsent());  // nothing waited for the full socket
    packets received;
    ASSERT_TRUE(tools::poll_until([&] {
        // Reading makes room in the socket and flush_all refills it; with both ends in one thread,
        // neither call alone would finish the transfer.
        sender.flush_all();
        EXPECT_NE(receiver.recv(link.far_end.get(), in, received, 0), step_failed);
        return received.size() == 3;
    }));
    for (std::uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].id, 7 + i);
        EXPECT_EQ(received[i].bytes, tools::pattern(50 * 1024));
    }
    EXPECT_FALSE(out.has_unsent());
}

TEST(PeerSend, WritingToAClosedPeerFailsWithoutASignal) {
    linked_peers link;
    peer sender(link.options());
    conn_info& conn = link.open(sender, link.near_end.get());
    link.far_end = unique_fd();
    // The write fails with EPIPE, which flush reports as step_failed. Without MSG_NOSIGNAL the
    // signal would by default end the test process.
    EXPECT_EQ(sender.send(link.near_end.get(), conn, make_packet(7, {1})), step_failed);
    EXPECT_TRUE(conn.failed);
}

TEST(PeerBacklog, DelayedSendsGoOutWhenDueAndAreDroppedWithTheirConnection) {
    linked_peers link;
    peer sender(link.options());
    sender.min_send_delay = 100;
    // Equal bounds make the delay exactly 100 ms, so the packet is still held at 99 ms and goes at
    // 100, since due <= now counts as due.
    sender.max_send_delay = 100;
    const int socket = link.near_end.get();
    conn_info& conn = link.open(sender, socket);

    EXPECT_EQ(sender.send(socket, conn, make_packet(id_heartbeat, {})), step_done);
    EXPECT_EQ(sender.backlog.size(), 1u);
    link.clock->advance(99ms);
    sender.flush_backlog();
    EXPECT_TRUE(link.pending_at_far_end().empty());
    link.clock->advance(1ms);
    sender.flush_backlog();
    EXPECT_EQ(link.pending_at_far_end(), bytes{0x05});
    EXPECT_TRUE(sender.backlog.empty());

    sender.send(socket, conn, make_packet(id_heartbeat, {}));
    // conn refers into the erased entry and must not be used after this line.
    sender.disconnect(sender.connections.find(socket));
    EXPECT_TRUE(sender.backlog.empty());
    EXPECT_TRUE(sender.connections.empty());
}

TEST(PeerBacklog, DelaysAreDrawnWithinTheBounds) {
    linked_peers link;
    peer sender(link.options());
    sender.min_send_delay = 5;
    sender.max_send_delay = 8;
    conn_info& conn = link.open(sender, link.near_end.get());
    for (int i = 0; i < 50; ++i) sender.send(link.near_end.get(), conn, make_packet(id_heartbeat, {}));
    for (const delayed_send& held : sender.backlog) {
        // The clock has not moved since the sends, so now() is still the time each delay was added
        // to. Both bounds are inclusive.
        EXPECT_GE(held.due, link.clock->now() + 5ms);
        EXPECT_LE(held.due, link.clock->now() + 8ms);
    }
}

TEST(PeerHelpers, HeartbeatsRemovedInOrderAndUnknownSocketsHaveNoAddress) {
    packets list{make_packet(7, {}), make_packet(id_heartbeat, {}), make_packet(9, {}), make_packet(id_heartbeat, {})};
    peer::remove_heartbeats(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 7);
    EXPECT_EQ(list[1].id, 9);
    // A default peer has no connections, so any descriptor number is unknown to it.
    EXPECT_EQ(peer().address(1234), "");
}

TEST(PeerHelpers, TransportErrorNamesTheCallAndTheSystemText) {
    peer p;
    try {
        p.close(-1);
        // FAIL records the failure and returns from the test rather than throwing, so the catch
        // below sees only the error from close.
        FAIL() << "closing -1 succeeded";
    } catch (const std::runtime_error& e) {
        // MatchesRegex must match the whole message, so the text may hold nothing beyond this
        // pattern; the number itself is left open.
        EXPECT_THAT(e.what(), MatchesRegex("torvinet/torvinet:[0-9]+ Bad file descriptor"));
    }
}

}  // namespace
}  // namespace torvinet
