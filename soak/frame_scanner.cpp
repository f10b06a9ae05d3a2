/*
 * Tracks where frames start and end in a byte stream that arrives in chunks of any size. Each step
 * consumes what the current stage can use and the stage outlives the chunk, so a frame may be
 * split anywhere, even inside its length prefix. Cut points are tested by running a copy of the
 * scanner over the bytes.
 */
#include "soak/frame_scanner.hpp"

#include <algorithm>

#include "torvinet/ids.hpp"
#include "torvinet/streambuffer.hpp"

namespace soak {

namespace {

constexpr int kCutTries = 8;

// Size of the whole prefix, intro byte included: 0xFC has two more bytes, hence 3. 0xFF never gets
// here, because feedOne turns it away first.
std::size_t prefixSize(std::uint8_t intro) {
    switch (intro) {
        case 0xFB: return 2;
        case 0xFC: return 3;
        case 0xFD: return 5;
        case 0xFE: return 9;
        default: return 1;
    }
}

}  // namespace

void FrameScanner::feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && stage_ != Stage::lost) bytes = bytes.subspan(feedOne(bytes));
}

// Consumes what the current stage can take from the front of `bytes`; returns how much.
std::size_t FrameScanner::feedOne(std::span<const std::uint8_t> bytes) {
    switch (stage_) {
        case Stage::id:
            // A heartbeat is its id alone, so the next byte is read as an id again.
            if (bytes.front() != torvinet::id_heartbeat) stage_ = Stage::intro;
            return 1;
        case Stage::intro:
            if (bytes.front() == 0xFF) {
                stage_ = Stage::lost;
                return 1;
            }
            prefix_[0] = bytes.front();
            prefixHave_ = 1;
            prefixNeed_ = prefixSize(bytes.front());
            stage_ = Stage::prefix;
            // A one-byte length is already complete. Without this check a frame with an empty
            // payload would not count as ended until another byte came.
            if (prefixHave_ == prefixNeed_) endPrefix();
            return 1;
        case Stage::prefix: {
            const std::size_t count = std::min(bytes.size(), prefixNeed_ - prefixHave_);
            std::copy_n(bytes.begin(), count, prefix_.begin() + static_cast<std::ptrdiff_t>(prefixHave_));
            prefixHave_ += count;
            if (prefixHave_ == prefixNeed_) endPrefix();
            return count;
        }
        case Stage::payload: {
            const std::size_t count =
                static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), payloadLeft_));
            payloadLeft_ -= count;
            if (payloadLeft_ == 0) stage_ = Stage::id;
            return count;
        }
        case Stage::lost:
            break;
    }
    return bytes.size();
}

void FrameScanner::endPrefix() {
    torvinet::streambuffer prefix;
    // Takes only this prefix's bytes, as prefix_ may still hold the tail of a longer earlier one.
    prefix.bytes.assign(prefix_.begin(), prefix_.begin() + static_cast<std::ptrdiff_t>(prefixNeed_));
    torvinet::len_t length;
    prefix.srlz(false, length);
    payloadLeft_ = length.value;
    stage_ = payloadLeft_ == 0 ? Stage::id : Stage::payload;
}

std::optional<std::size_t> FrameScanner::cutInside(std::span<const std::uint8_t> bytes,
                                                   std::mt19937_64& random) const {
    if (bytes.empty() || stage_ == Stage::lost) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(1, bytes.size());
    for (int attempt = 0; attempt < kCutTries; ++attempt) {
        const std::size_t cut = pick(random);
        // The copy starts at the present stage, so a cut is judged correctly even when `bytes`
        // begin in mid-frame, and the real scanner does not move.
        FrameScanner probe = *this;
        probe.feed(bytes.first(cut));
        if (!probe.atBoundary()) return cut;
    }
    return std::nullopt;
}

}  // namespace soak
