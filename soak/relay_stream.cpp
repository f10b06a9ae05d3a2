/*
 * Keeps one direction's bytes as a queue of pieces, each with the time from which it may be
 * written. push cuts and delays at random; flush writes from the front until a piece is not yet
 * due, the socket is full or the send fails.
 */
#include "soak/relay_stream.hpp"

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>

namespace soak {

namespace {

constexpr std::size_t kMaxPieces = 16;

bool chance(double probability, std::mt19937_64& random) {
    return std::bernoulli_distribution(probability)(random);
}

milliseconds upTo(milliseconds limit, std::mt19937_64& random) {
    return milliseconds(std::uniform_int_distribution<milliseconds::rep>(0, limit.count())(random));
}

// Sorted distinct cut positions inside [1, size).
std::vector<std::size_t> cutPoints(std::size_t size, std::mt19937_64& random) {
    // Needs a size of at least 2, which push ensures. Repeated positions are merged, so there may
    // be fewer cuts than wanted, but at least one.
    const std::size_t wanted = std::uniform_int_distribution<std::size_t>(1, std::min(kMaxPieces, size) - 1)(random);
    std::uniform_int_distribution<std::size_t> at(1, size - 1);
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < wanted; ++i) cuts.push_back(at(random));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

void RelayStream::push(std::span<const std::uint8_t> bytes, TimePoint now, std::mt19937_64& random,
                       FaultCounts& counts) {
    if (bytes.empty()) return;
    // The scanner follows bytes as they are queued, not as they are written, so its boundary
    // describes the end of the queue, just where pushRaw appends.
    scanner_.feed(bytes);
    TimePoint due = now;
    if (chance(kDelayChance, random)) {
        due += upTo(kMaxDelay, random);
        ++counts.delayedChunks;
    }
    if (bytes.size() < 2 || !chance(kChopChance, random)) {
        queue(bytes, due);
        return;
    }
    ++counts.choppedChunks;
    std::size_t start = 0;
    // Cuts at 3 and 7 in ten bytes give pieces of 3, 4 and 3 bytes, the last one queued after the
    // loop.
    for (const std::size_t cut : cutPoints(bytes.size(), random)) {
        queue(bytes.subspan(start, cut - start), due);
        due += upTo(kMaxPieceGap, random);
        start = cut;
    }
    queue(bytes.subspan(start), due);
}

void RelayStream::pushRaw(std::span<const std::uint8_t> bytes, TimePoint now) { queue(bytes, now); }

void RelayStream::queue(std::span<const std::uint8_t> bytes, TimePoint due) {
    // A piece due at 50 ms behind one due at 80 ms is moved to 80 ms.
    lastDue_ = std::max(lastDue_, due);
    pieces_.push_back({std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 0, lastDue_});
}

RelayStream::Flush RelayStream::flush(int socket, TimePoint now) {
    blocked_ = false;
    while (!pieces_.empty() && pieces_.front().due <= now) {
        Piece& next = pieces_.front();
        // Resumes after a partial write; MSG_NOSIGNAL turns a closed peer into an error instead of
        // a SIGPIPE.
        const ssize_t sent =
            ::send(socket, next.bytes.data() + next.written, next.bytes.size() - next.written, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return Flush::failed;
            blocked_ = true;
            return Flush::blocked;
        }
        next.written += static_cast<std::size_t>(sent);
        if (next.written == next.bytes.size()) pieces_.pop_front();
    }
    return Flush::done;
}

}  // namespace soak
