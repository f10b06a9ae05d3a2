/*
 * Tests one RelayLink over real loopback sockets, with the test holding the far end of both
 * connections. No relay thread runs: the rig calls serve by hand with an offset from a fixed
 * start, so delays, stalls and the reset linger are passed by naming a later time instead of
 * sleeping. A test sends at one end, may inject a fault, and collects at the other end while
 * serving. The generator has a fixed seed, and its state runs on through all the calls of one rig.
 */
#include "soak/relay_link.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "torvinet/socket_ops.hpp"
#include "torvinet/tools/loopback.hpp"
#include "torvinet/tools/poll_until.hpp"

namespace soak {
namespace {

using torvinet::unique_fd;

// A count that is not reached, so receive goes on until the connection ends or its time limit runs
// out.
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// A connected loopback TCP pair: the relay's end (non-blocking) and the test's end.
std::pair<unique_fd, unique_fd> tcpPair() {
    const unique_fd listener = torvinet::tools::listen_loopback();
    unique_fd far = torvinet::tools::connect_loopback(torvinet::tools::bound_port(listener.get()));
    unique_fd near;
    torvinet::tools::poll_until([&] {
        // The relay's end must itself be non-blocking: RelayStream::flush calls send without
        // MSG_DONTWAIT and would hang on a full socket.
        near = unique_fd(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK));
        return near.valid();
    });
    return {std::move(near), std::move(far)};
}

// Bytes framed as the transport frames them, with a one-byte length.
std::vector<std::uint8_t> frame(std::uint8_t id, std::uint8_t size) {
    // The result is size + 2 bytes long: frame(9, 3) gives 9, 3, 0, 1, 2. The tests below stay
    // under 200, clear of the 0xFE and 0xFF that begin other kinds of length.
    std::vector<std::uint8_t> bytes = {id, size};
    for (std::uint8_t i = 0; i < size; ++i) bytes.push_back(i);
    return bytes;
}

std::vector<std::uint8_t> joined(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Waits at most five seconds and ignores the outcome, so missing data shows up as a failed
// expectation rather than a hang.
void waitReadable(int socket) {
    pollfd wait{socket, POLLIN, 0};
    ::poll(&wait, 1, 5000);
}

// What a test end read, and whether the relay ended its connection (and how).
struct Received {
    std::vector<std::uint8_t> bytes;
    bool ended = false;
    // Set when recv failed with ECONNRESET, as opposed to an orderly end of stream.
    bool reset = false;
};

// One link between a test client and a test server, served by hand on a clock the test sets.
class LinkRig {
public:
    LinkRig() {
        auto [clientNear, clientFar] = tcpPair();
        auto [serverNear, serverFar] = tcpPair();
        client = std::move(clientFar);
        server = std::move(serverFar);
        link = std::make_unique<RelayLink>(std::move(clientNear), std::move(serverNear));
        // A link starts out as connecting. Its server socket is in fact connected already, so this
        // first call clears that state and the tests can inject faults straight away.
        serveAt(milliseconds(0));
    }

    // Claims that both sockets are ready without polling them. That works because the link reads
    // with MSG_DONTWAIT and takes an empty socket as nothing to do.
    void serveAt(milliseconds at) { link->serve(POLLIN | POLLOUT, POLLIN | POLLOUT, start + at, random, counts); }

    // Writes from one test end and serves until the relay has read what was written.
    void send(const unique_fd& from, const std::vector<std::uint8_t>& bytes, milliseconds at = milliseconds(0)) {
        torvinet::tools::write_all(from.get(), bytes);
        // The end is recognised by address, so `from` must be the rig's own client or server
        // member, not another handle.
        waitReadable(&from == &client ? link->clientSocket() : link->serverSocket());
        serveAt(at);
    }

    // Serves at `at` until `end` holds `count` bytes or the relay ended its connection.
    Received receive(const unique_fd& end, std::size_t count, milliseconds at) {
        torvinet::tools::poll_until(
            [&] {
                serveAt(at);
                readInto(end);
                return got_.ended || got_.bytes.size() >= count;
            },
            std::chrono::seconds(5));
        // Hands over what was read and leaves got_ empty for the next call. The result can hold
        // more than `count` bytes, as a single read takes up to 4096.
        return std::exchange(got_, {});
    }

    // Nothing reaches `end` while served at `at`.
    bool quiet(const unique_fd& end, milliseconds at) {
        for (int i = 0; i < 20; ++i) {
            serveAt(at);
            readInto(end);
        }
        return std::exchange(got_, {}).bytes.empty();
    }

    unique_fd client;
    unique_fd server;
    std::unique_ptr<RelayLink> link;
    std::mt19937_64 random{7};
    FaultCounts counts;
    const TimePoint start = SteadyClock::now();

private:
    void readInto(const unique_fd& end) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::recv(end.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) got_.bytes.insert(got_.bytes.end(), buffer, buffer + n);
        // When there is simply nothing to read, errno is EAGAIN and got_ stays as it was.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            got_.ended = true;
            got_.reset = n < 0;
        }
    }

    Received got_;
};

// Late enough for every held-back piece to be due.
constexpr milliseconds kAllDue = kMaxDelay + kMaxPieceGap * 16 + milliseconds(1);

// The frames are sent at offset 0, so a chunk read then is due at the latest after one full delay
// plus 15 gaps. Serving at kAllDue therefore releases everything, however the noise fell.
TEST(RelayLink, CarriesBothWaysIntactThroughNoise) {
    LinkRig rig;
    ASSERT_TRUE(rig.link->canFault(rig.start));
    std::vector<std::uint8_t> up;
    std::vector<std::uint8_t> down;
    for (int i = 0; i < 300; ++i) {
        // The sizes run through different sequences: round 0 sends two bare headers, round 30
        // sends bodies of 30 and 10 bytes.
        const std::vector<std::uint8_t> toServer = frame(9, static_cast<std::uint8_t>(i % 200));
        const std::vector<std::uint8_t> toClient = frame(10, static_cast<std::uint8_t>((i * 7) % 200));
        rig.send(rig.client, toServer);
        rig.send(rig.server, toClient);
        up = joined(up, toServer);
        down = joined(down, toClient);
    }
    EXPECT_EQ(rig.receive(rig.server, up.size(), kAllDue).bytes, up);
    EXPECT_EQ(rig.receive(rig.client, down.size(), kAllDue).bytes, down);
    EXPECT_GT(rig.counts.choppedChunks, 0u);
    EXPECT_GT(rig.counts.delayedChunks, 0u);
    EXPECT_EQ(rig.counts.fatal(), 0u);
}

TEST(RelayLink, PutsGarbageOnlyBetweenFramesEitherWay) {
    const std::vector<std::vector<std::uint8_t>> garbage = {
        {0x07, 0xFF}, {0x07, 0xFE, 0, 0, 1, 0, 0, 0, 0, 0}, {0x03, 0}, {0x04, 0}, {0x06, 0}};
    for (const FatalFault fault : {FatalFault::garbageToClient, FatalFault::garbageToServer}) {
        const bool toClient = fault == FatalFault::garbageToClient;
        SCOPED_TRACE(toClient ? "to client" : "to server");
        LinkRig rig;
        // References, not copies, because send compares addresses.
        const unique_fd& from = toClient ? rig.server : rig.client;
        const unique_fd& to = toClient ? rig.client : rig.server;
        const std::vector<std::uint8_t> whole = frame(9, 20);
        // Five of the 22 bytes leave the scanner inside a frame, so the garbage injected next has
        // to wait. The remaining 17 bytes complete the frame, and the same serve call that reads
        // them can place it.
        rig.send(from, {whole.begin(), whole.begin() + 5});
        rig.link->inject(fault, rig.start, rig.random, rig.counts);
        EXPECT_FALSE(rig.link->canFault(rig.start));
        rig.serveAt(milliseconds(0));
        EXPECT_EQ(rig.counts.fatal(), 0u) << "placed inside a frame";
        rig.send(from, {whole.begin() + 5, whole.end()});

        // The shortest garbage is two bytes long, so 24 bytes are certain to come.
        Received got = rig.receive(to, whole.size() + 2, kAllDue);
        ASSERT_GE(got.bytes.size(), whole.size() + 2);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), got.bytes.begin()));
        // Only the 2^40-byte length is longer than two bytes.
        if (got.bytes[whole.size() + 1] == 0xFE) {
            // The long garbage has 10 bytes, 32 in total with the frame. If 24 have arrived, eight
            // more are awaited; if all have, the count is 0 and one round is enough.
            got.bytes = joined(got.bytes, rig.receive(to, whole.size() + 10 - got.bytes.size(), kAllDue).bytes);
        }
        const std::vector<std::uint8_t> tail(got.bytes.begin() + static_cast<std::ptrdiff_t>(whole.size()),
                                             got.bytes.end());
        // Which garbage is sent depends on the generator, so any entry of the list will do.
        EXPECT_NE(std::find(garbage.begin(), garbage.end(), tail), garbage.end());
        EXPECT_EQ(toClient ? rig.counts.garbageToClient.load() : rig.counts.garbageToServer.load(), 1u);
        EXPECT_EQ(rig.counts.fatal(), 1u);
    }
}

TEST(RelayLink, ResetCutsTheClientOffInsideAFrame) {
    LinkRig rig;
    // Injected before any data flows, so the cut falls in the first bytes the server sends.
    rig.link->inject(FatalFault::resetMidFrame, rig.start, rig.random, rig.counts);
    const std::vector<std::uint8_t> frames = joined(frame(9, 50), frame(10, 50));
    rig.send(rig.server, frames);
    ASSERT_EQ(rig.counts.resetsMidFrame, 1u);

    const Received before = rig.receive(rig.client, 1, kAllDue);
    ASSERT_FALSE(before.bytes.empty());
    // The linger starts when the queue to the client runs empty, at the latest while serving at
    // kAllDue. Two lingers later the reset is due.
    const Received after = rig.receive(rig.client, kAll, kAllDue + kResetLinger * 2);
    const std::vector<std::uint8_t> got = joined(before.bytes, after.bytes);
    EXPECT_TRUE(after.ended && after.reset);
    ASSERT_LE(got.size(), frames.size());
    // The first frame is 2 + 50 bytes, so 52 would mean a cut exactly on the boundary.
    EXPECT_NE(got.size(), 52u) << "cut between the frames";
    EXPECT_NE(got.size(), frames.size()) << "not cut at all";
    EXPECT_TRUE(std::equal(got.begin(), got.end(), frames.begin()));
    EXPECT_TRUE(rig.link->finished());
    EXPECT_TRUE(rig.receive(rig.server, kAll, kAllDue).ended);
}

TEST(RelayLink, StallHoldsEverythingBackUntilItEnds) {
    LinkRig rig;
    rig.link->inject(FatalFault::stall, rig.start, rig.random, rig.counts);
    EXPECT_EQ(rig.counts.stalls, 1u);
    const std::vector<std::uint8_t> down = frame(9, 30);
    const std::vector<std::uint8_t> up = frame(11, 30);
    rig.send(rig.server, down);
    rig.send(rig.client, up);
    // The last millisecond at which even the shortest stall still holds.
    const milliseconds inside = kStallMin - milliseconds(1);
    EXPECT_TRUE(rig.quiet(rig.client, inside));
    EXPECT_TRUE(rig.quiet(rig.server, inside));
    EXPECT_FALSE(rig.link->canFault(rig.start + inside));

    // Past the longest stall and past the latest time at which a piece read at offset 0 can be
    // due.
    const milliseconds after = kStallMax + kAllDue;
    EXPECT_EQ(rig.receive(rig.client, down.size(), after).bytes, down);
    EXPECT_EQ(rig.receive(rig.server, up.size(), after).bytes, up);
    // A stall does not use the link up: it may be given another fault afterwards.
    EXPECT_TRUE(rig.link->canFault(rig.start + after));
}

TEST(RelayLink, ClosingEitherSideClosesBoth) {
    {
        LinkRig rig;
        const std::vector<std::uint8_t> last = frame(9, 40);
        rig.send(rig.server, last);
        // Closes the server's end behind the 42 bytes of the frame. The link must notice the end,
        // yet write those bytes before closing the client in an orderly way.
        rig.server = unique_fd();
        const Received got = rig.receive(rig.client, kAll, kAllDue);
        EXPECT_EQ(got.bytes, last) << "the server's last bytes still go out";
        EXPECT_TRUE(got.ended && !got.reset);
        EXPECT_TRUE(rig.link->finished());
    }
    {
        LinkRig rig;
        rig.client = unique_fd();
        EXPECT_TRUE(rig.receive(rig.server, kAll, kAllDue).ended);
        EXPECT_TRUE(rig.link->finished());
    }
}

}  // namespace
}  // namespace soak
