/*
 * Builds a stream of known frames with the transport's own length writer, records where each frame
 * ends, and holds the scanner to those offsets. One test feeds the stream in random chunks and
 * compares after each chunk. The others check that proposed cuts avoid the frame ends, and that
 * streams with nowhere to cut yield nothing.
 */
#include "soak/frame_scanner.hpp"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "torvinet/streambuffer.hpp"

namespace soak {
namespace {

// A stream of frames of every length form, and the offsets at which each frame ends.
struct Stream {
    std::vector<std::uint8_t> bytes;
    std::set<std::size_t> ends;

    // Appends one frame and records the offset just past it. Id 5 is the heartbeat, which gets
    // neither length nor payload, so `payload` is ignored for it.
    void add(std::uint8_t id, std::size_t payload) {
        torvinet::streambuffer frame;
        frame.bytes.push_back(id);
        if (id != 5) {
            torvinet::len_t length = payload;
            frame.srlz(true, length);
            // Payload bytes that look like ids and length markers, to trip a scanner that peeks.
            for (std::size_t i = 0; i < payload; ++i) frame.bytes.push_back(static_cast<std::uint8_t>(0xFB + i % 5));
        }
        bytes.insert(bytes.end(), frame.bytes.begin(), frame.bytes.end());
        ends.insert(bytes.size());
    }
};

Stream mixedStream() {
    Stream stream;
    stream.add(5, 0);        // heartbeat: the id alone
    stream.add(1, 1);        // one-byte length
    stream.add(9, 0);        // empty payload
    stream.add(40, 250);     // 0xFB form
    stream.add(5, 0);
    stream.add(41, 300);     // 0xFC form
    stream.add(42, 70'000);  // 0xFD form
    stream.add(2, 3);
    return stream;
}

TEST(FrameScanner, KnowsEveryBoundaryWhateverTheChunks) {
    const Stream stream = mixedStream();
    std::mt19937_64 random(11);
    // A limit of 1 stops after each byte and so checks every offset; the larger limits let a
    // single feed cross several frames.
    for (const std::size_t maxChunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, stream.bytes.size()}) {
        SCOPED_TRACE(maxChunk);
        FrameScanner scanner;
        EXPECT_TRUE(scanner.atBoundary());
        std::size_t fed = 0;
        while (fed < stream.bytes.size()) {
            const std::size_t chunk =
                std::min(stream.bytes.size() - fed, std::uniform_int_distribution<std::size_t>(1, maxChunk)(random));
            scanner.feed(std::span(stream.bytes).subspan(fed, chunk));
            fed += chunk;
            ASSERT_EQ(scanner.atBoundary(), stream.ends.contains(fed)) << "after " << fed << " bytes";
        }
    }
}

TEST(FrameScanner, CutsLandInsideAFrame) {
    const Stream stream = mixedStream();
    std::mt19937_64 random(5);
    const FrameScanner scanner;
    int found = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto cut = scanner.cutInside(stream.bytes, random);
        // The search is random and may come back empty, so a miss is tolerated here; the count
        // after the loop keeps the test from passing on misses alone.
        if (!cut) continue;
        ++found;
        ASSERT_GE(*cut, 1u);
        ASSERT_LE(*cut, stream.bytes.size());
        EXPECT_FALSE(stream.ends.contains(*cut)) << *cut;
    }
    EXPECT_GT(found, 150);
}

TEST(FrameScanner, FindsNoCutInHeartbeatsOrWhenLost) {
    std::mt19937_64 random(5);
    // Every offset in a run of heartbeats is a frame end, so no try can succeed.
    const std::vector<std::uint8_t> heartbeats(20, 5);
    EXPECT_FALSE(FrameScanner().cutInside(heartbeats, random).has_value());
    EXPECT_FALSE(FrameScanner().cutInside({}, random).has_value());

    FrameScanner lost;
    // An ordinary id followed by 0xFF loses the scanner, and the heartbeats fed next must not
    // bring it back to a boundary.
    const std::vector<std::uint8_t> invalid = {7, 0xFF};
    lost.feed(invalid);
    lost.feed(heartbeats);
    EXPECT_FALSE(lost.atBoundary());
    EXPECT_FALSE(lost.cutInside(mixedStream().bytes, random).has_value());
}

}  // namespace
}  // namespace soak
