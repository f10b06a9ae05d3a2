/*
 * Moves bytes between one client socket and one server socket and breaks the connection on demand.
 * Each serve call works in a fixed order: settle the connect, read both sides into the two
 * streams, carry out a cut, place garbage, then write what is due. Apart from a stall, inject
 * merely marks a fault, and serve performs it once a stream's scanner shows a fitting point. The
 * client socket doubles as the sign of life: once it is closed, serve returns at once.
 */
#include "soak/relay_link.hpp"

#include <cerrno>
#include <vector>

#include <poll.h>
#include <sys/socket.h>

namespace soak {

namespace {

// Hang-ups and errors count as readable so that recv gets called and tells how the connection
// ended.
constexpr short kReadable = POLLIN | POLLHUP | POLLERR;
constexpr std::size_t kReadSize = 64 * 1024;
// Reads per socket and step, so one busy connection cannot starve the others.
constexpr int kReadsPerStep = 16;

// Frames that no stream may carry: the transport must end the connection on each.
const std::vector<std::vector<std::uint8_t>> kGarbageFrames = {
    {0x07, 0xFF},                                                  // a length that begins with 0xFF
    {0x07, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},  // a 2^40-byte payload
    {0x03, 0x00},                                                  // local events never travel
    {0x04, 0x00},
    {0x06, 0x00},
};

// Closes with a reset rather than an orderly end.
void reset(torvinet::unique_fd& socket) {
    // Linger switched on with a time of zero makes close drop unsent data and send a TCP reset.
    const linger abort{1, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    socket = torvinet::unique_fd();
}

template <typename Value>
Value pick(const std::vector<Value>& values, std::mt19937_64& random) {
    // Both bounds are inclusive, and an empty list would make size() - 1 wrap around, so values
    // must not be empty.
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

}  // namespace

RelayLink::RelayLink(torvinet::unique_fd client, torvinet::unique_fd server)
    : client_(std::move(client)), server_(std::move(server)) {}

// POLLOUT is asked for only after a flush met a full socket; otherwise a writable socket would
// wake poll without pause.
short RelayLink::clientInterest() const { return static_cast<short>(POLLIN | (down_.blocked() ? POLLOUT : 0)); }

short RelayLink::serverInterest() const {
    if (connecting_) return POLLOUT;
    return static_cast<short>((cut_ ? 0 : POLLIN) | (up_.blocked() ? POLLOUT : 0));
}

void RelayLink::serve(short clientEvents, short serverEvents, TimePoint now, std::mt19937_64& random,
                      FaultCounts& counts) {
    if (finished()) return;
    if (connecting_ && serverEvents != 0 && !finishConnect(counts)) return finish();
    const auto toServer = [&](std::span<const std::uint8_t> bytes) {
        up_.push(bytes, now, random, counts);
        return true;
    };
    // The client is read even while the server connect is under way; its bytes wait in up_. When
    // the client goes, whatever up_ still holds is dropped.
    if ((clientEvents & kReadable) != 0 && !readFrom(client_.get(), toServer)) return finish();
    if (server_.valid() && !connecting_ && (serverEvents & kReadable) != 0) {
        const auto toClient = [&](std::span<const std::uint8_t> bytes) {
            return takeFromServer(bytes, now, random, counts);
        };
        if (!readFrom(server_.get(), toClient)) {
            // Only the server's socket is closed here, so that forward can first write out what
            // down_ still holds for the client.
            serverEnded_ = true;
            server_ = torvinet::unique_fd();
        }
    }
    if (cut_ && server_.valid()) reset(server_);
    placeGarbage(now, counts);
    // A stall holds back writing alone: reading has already happened above, so bytes pile up in
    // the streams until it ends.
    if (now < stalledUntil_) return;
    forward(now);
}

bool RelayLink::finishConnect(FaultCounts& counts) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(server_.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        ++counts.serverConnectFailures;
        return false;
    }
    connecting_ = false;
    return true;
}

template <typename OnBytes>
bool RelayLink::readFrom(int socket, OnBytes&& onBytes) {
    // Shared by all links on the thread, which works because the streams copy the bytes before the
    // next recv.
    thread_local std::vector<std::uint8_t> buffer(kReadSize);
    for (int read = 0; read < kReadsPerStep; ++read) {
        const ssize_t got = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got == 0) return false;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        // A callback that refuses more bytes is not a lost peer, hence true. After a cut this
        // keeps server_ open, so serve can still reset it.
        if (!onBytes(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)))) return true;
    }
    return true;
}

bool RelayLink::takeFromServer(std::span<const std::uint8_t> bytes, TimePoint now, std::mt19937_64& random,
                               FaultCounts& counts) {
    if (pending_ == FatalFault::resetMidFrame) {
        if (const auto cut = down_.scanner().cutInside(bytes, random)) {
            down_.push(bytes.first(*cut), now, random, counts);
            pending_.reset();
            faulted_ = cut_ = true;
            ++counts.resetsMidFrame;
            return false;
        }
    }
    down_.push(bytes, now, random, counts);
    return true;
}

void RelayLink::placeGarbage(TimePoint now, FaultCounts& counts) {
    const bool toClient = pending_ == FatalFault::garbageToClient && down_.scanner().atBoundary();
    const bool toServer = pending_ == FatalFault::garbageToServer && up_.scanner().atBoundary() && server_.valid();
    if (!toClient && !toServer) return;
    (toClient ? down_ : up_).pushRaw(garbage_, now);
    ++(toClient ? counts.garbageToClient : counts.garbageToServer);
    pending_.reset();
    faulted_ = true;
}

void RelayLink::forward(TimePoint now) {
    if (server_.valid() && !connecting_ && up_.flush(server_.get(), now) == RelayStream::Flush::failed) {
        serverEnded_ = true;
        server_ = torvinet::unique_fd();
    }
    if (down_.flush(client_.get(), now) == RelayStream::Flush::failed) return finish();
    if (!down_.empty()) return;
    if (cut_) {
        // Set once, when the last bytes before the cut have been written. Resetting straight away
        // could make the client's system discard bytes it has not read yet.
        if (!resetAt_) resetAt_ = now + kResetLinger;
        if (now >= *resetAt_) reset(client_);
    } else if (serverEnded_) {
        finish();
    }
}

void RelayLink::finish() {
    server_ = torvinet::unique_fd();
    client_ = torvinet::unique_fd();
}

bool RelayLink::canFault(TimePoint now) const {
    // A cut or placed garbage sets faulted_ for good, while a stall leaves it alone, so a link can
    // stall repeatedly.
    return !finished() && server_.valid() && !connecting_ && !faulted_ && !pending_ && now >= stalledUntil_;
}

void RelayLink::inject(FatalFault fault, TimePoint now, std::mt19937_64& random, FaultCounts& counts) {
    if (fault == FatalFault::stall) {
        stalledUntil_ = now + milliseconds(std::uniform_int_distribution<milliseconds::rep>(
                                  kStallMin.count(), kStallMax.count())(random));
        ++counts.stalls;
        return;
    }
    pending_ = fault;
    garbage_ = pick(kGarbageFrames, random);
}

}  // namespace soak
