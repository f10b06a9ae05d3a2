/*
 * Checks the frame format in both directions: append_frame's output is compared with literal
 * bytes, and read_frames has to turn such bytes back into packets however they are cut. Round
 * trips use a keyed_link, whose sender encrypts application payloads and whose receiver decrypts
 * them. Both ciphers move on with every such payload, so frames must be read in the order they
 * were built. Where only transport ids are framed, a bare conn_info is enough, because their
 * payloads are not encrypted.
 */
#include "torvinet/frame.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "torvinet/handshake.hpp"
#include "torvinet/ids.hpp"
#include "torvinet/streambuffer.hpp"
#include "torvinet/tools/test_support.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using tools::make_packet;
using tools::pattern;

const bytes kKey(16, 0x42);
const bytes kIv(16, 0x24);

// A sending and a receiving connection keyed alike, as after a handshake.
struct keyed_link {
    // Both ends are marked connected because the reader turns away application ids in an earlier
    // state, as the state_versioned case in RefusesFaultyStreams shows.
    keyed_link() {
        for (conn_info* conn : {&sender, &receiver}) {
            conn->state = state_connected;
            EXPECT_TRUE(cipher_init(true, conn->ctx_enc.get(), kKey, kIv));
            EXPECT_TRUE(cipher_init(false, conn->ctx_dec.get(), kKey, kIv));
        }
    }
    conn_info sender{{}};
    conn_info receiver{{}};
};

// For an application id this also advances the connection's encryption, so the order of calls on
// one connection is part of a test's setup.
bytes frame_of(conn_info& conn, const packet& p) {
    byte_buffer frame;
    EXPECT_TRUE(append_frame(conn, p, frame));
    return bytes(frame.data(), frame.data() + frame.size());
}

TEST(FrameWriter, LaysOutTransportAndApplicationFrames) {
    keyed_link link;
    EXPECT_THAT(frame_of(link.sender, version_packet()), ElementsAreArray(bytes{0x01, 0x01, 0x01}));
    // The heartbeat is its id alone: the payload byte 09 is dropped and no length follows, whereas
    // the empty packet 7 below still carries its length 00.
    EXPECT_THAT(frame_of(link.sender, make_packet(id_heartbeat, {0x09})), ElementsAreArray(bytes{0x05}));
    EXPECT_THAT(frame_of(link.sender, make_packet(7, {})), ElementsAreArray(bytes{0x07, 0x00}));

    const bytes payload{0x10, 0x20, 0x30};
    const bytes frame = frame_of(link.sender, make_packet(9, payload));
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_EQ(frame[0], 0x09);
    EXPECT_EQ(frame[1], 0x03);
    EXPECT_NE(bytes(frame.begin() + 2, frame.end()), payload);

    const bytes big = frame_of(link.sender, make_packet(id_unknown, pattern(300)));
    // 300 is 0x012C and too big for a single byte, so the length is the marker FC and then two
    // bytes, high byte first.
    EXPECT_THAT(bytes(big.begin(), big.begin() + 4), ElementsAreArray(bytes{0x00, 0xFC, 0x01, 0x2C}));
    EXPECT_EQ(bytes(big.begin() + 4, big.end()), pattern(300));  // transport ids travel in the clear
}

// The frame's length prefix is the payload's byte form of a count, at every form boundary.
TEST(FrameWriter, LengthPrefixIsTheCountsByteForm) {
    conn_info conn{{}};
    for (const std::size_t size : {0, 250, 251, 255, 256, 65535, 65536}) {
        SCOPED_TRACE(size);
        streambuffer count;
        len_t length = size;
        count.srlz(true, length);
        const bytes frame = frame_of(conn, make_packet(id_version, pattern(size)));
        ASSERT_EQ(frame.size(), 1 + count.bytes.size() + size);
        EXPECT_EQ(bytes(frame.begin() + 1, frame.begin() + 1 + static_cast<std::ptrdiff_t>(count.bytes.size())),
                  count.bytes);
    }
}

// Two lengths are nested. The key's own length is 294 (FC 01 26); with those three bytes the
// frame's payload is 297 (FC 01 29). The id and the outer length add four more, 301 in all.
TEST(FrameWriter, KeyOfferCarriesTheKeyAsALengthAndBytes) {
    const bytes der = pattern(294);
    conn_info conn{{}};
    const bytes frame = frame_of(conn, key_offer(der));
    ASSERT_EQ(frame.size(), 4u + 3u + der.size());
    EXPECT_THAT(bytes(frame.begin(), frame.begin() + 7), ElementsAreArray(bytes{0x02, 0xFC, 0x01, 0x29, 0xFC, 0x01, 0x26}));
    EXPECT_EQ(bytes(frame.begin() + 7, frame.end()), der);
}

// Frames of every length form, transport and application ids, split at many points.
TEST(FrameReader, SplitsAnywhereYieldWholePackets) {
    const std::vector<packet> sent{
        make_packet(7, {0xAA}),        make_packet(id_heartbeat, {}), make_packet(8, {}),
        make_packet(id_unknown, {1, 2}), make_packet(40, pattern(300)),  make_packet(41, pattern(70000)),
        make_packet(9, {}),  // an empty payload last: its length byte completes it
    };
    // A chunk of 1 cuts at every byte, thus inside each longer length prefix; 4096 cuts the
    // 70000-byte payload many times; 1 << 20 exceeds the whole stream, which then arrives in one
    // piece.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096},
                                    std::size_t{1} << 20}) {
        SCOPED_TRACE(chunk);
        // Each chunk size needs a fresh link, so that both ciphers start from the beginning again.
        keyed_link link;
        bytes stream;
        for (const packet& p : sent) {
            const bytes frame = frame_of(link.sender, p);
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        packets received;
        const frame_reading how{12, 0, default_max_payload, time_source::time_point(std::chrono::seconds(3))};
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            std::span<const std::uint8_t> input(stream.data() + at, std::min(chunk, stream.size() - at));
            // Without a packet limit the reader uses up the whole chunk and reports step_waiting,
            // even if the chunk ends exactly where a frame does.
            ASSERT_EQ(read_frames(link.receiver, input, received, how), step_waiting);
            EXPECT_TRUE(input.empty());
        }
        ASSERT_EQ(received.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(received[i].id, sent[i].id);
            EXPECT_EQ(received[i].bytes, sent[i].bytes);
            EXPECT_EQ(received[i].fd, 12);
            EXPECT_EQ(received[i].readPos, 0u);
        }
        EXPECT_EQ(link.receiver.last_receive, how.now);
        // Stage 0 shows that no partial frame is left behind the last packet.
        EXPECT_EQ(link.receiver.r.stage, 0);
    }
}

// The id or the length alone must bring the refusal; for the two oversized lengths no payload byte
// is even there. In the 2^40 case the eight bytes after FE hold a 01 with five bytes behind it,
// giving 2^(5*8) = 1099511627776.
TEST(FrameReader, RefusesFaultyStreams) {
    const struct {
        const char* name;
        bytes stream;
        int state;
        std::size_t max_payload;
        const char* logged;
    } cases[] = {
        {"length prefix FF", {0x07, 0xFF, 0x01}, state_connected, default_max_payload, "Invalid intro byte!"},
        {"length 2^40", {0x07, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, state_connected,
         default_max_payload, "Frame length 1099511627776 above the maximum 4194304"},
        {"one byte above the setting", {0x07, 0x0B}, state_connected, 10, "Frame length 11 above the maximum 10"},
        {"local event 3", {0x03, 0x00}, state_connected, default_max_payload, "local event id 3"},
        {"local event 4", {0x04, 0x00}, state_connected, default_max_payload, "local event id 4"},
        {"local event 6", {0x06, 0x00}, state_connected, default_max_payload, "local event id 6"},
        {"application id before the key", {0x14, 0x00}, state_versioned, default_max_payload,
         "application packet 20 before the handshake completed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools::log_capture log;
        conn_info conn{{}};
        conn.state = c.state;
        packets received;
        std::span<const std::uint8_t> input(c.stream);
        EXPECT_EQ(read_frames(conn, input, received, {3, 0, c.max_payload, {}}), step_failed);
        EXPECT_TRUE(received.empty());
        EXPECT_THAT(log.lines, HasSubstr(c.logged));
    }
}

// The counterpart of the 11-byte refusal above, showing that the maximum is inclusive: 0A
// announces 10 bytes, and the resize to 12 supplies them behind the two header bytes.
TEST(FrameReader, AcceptsAPayloadOfExactlyTheMaximum) {
    conn_info conn{{}};
    bytes stream{0x01, 0x0A};
    stream.resize(12, 0x5A);
    packets received;
    std::span<const std::uint8_t> input(stream);
    EXPECT_EQ(read_frames(conn, input, received, {3, 0, 10, {}}), step_waiting);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].bytes, bytes(10, 0x5A));
}

TEST(FrameReader, StopsAtTheLimitAndLeavesTheRest) {
    keyed_link link;
    bytes stream = frame_of(link.sender, make_packet(id_heartbeat, {}));
    const bytes second = frame_of(link.sender, make_packet(9, {1, 2, 3}));
    stream.insert(stream.end(), second.begin(), second.end());

    packets received;
    std::span<const std::uint8_t> input(stream);
    // The heartbeat alone meets the limit of 1, so the second frame's five bytes stay in `input`.
    EXPECT_EQ(read_frames(link.receiver, input, received, {3, 1, default_max_payload, {}}), step_done);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, id_heartbeat);
    EXPECT_TRUE(received[0].bytes.empty());
    EXPECT_EQ(input.size(), second.size());

    // The same span carries on where the first call stopped. The limit counts packets already in
    // `received`, hence 0 here.
    EXPECT_EQ(read_frames(link.receiver, input, received, {3, 0, default_max_payload, {}}), step_waiting);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].bytes, (bytes{1, 2, 3}));
}

// Each direction is one key stream: packets decrypt only in the order they were encrypted.
TEST(FrameReader, KeyStreamRunsAcrossPacketsInOrder) {
    for (const bool in_order : {true, false}) {
        SCOPED_TRACE(in_order);
        keyed_link link;
        const bytes first = frame_of(link.sender, make_packet(7, pattern(20)));
        const bytes second = frame_of(link.sender, make_packet(8, pattern(20)));
        packets received;
        // In the wrong order two packets still come out, since ids and lengths are in the clear.
        // Only the payloads differ: packet 8 was encrypted from byte 20 of the key stream but is
        // decrypted from byte 0.
        for (const bytes* frame : in_order ? std::vector{&first, &second} : std::vector{&second, &first}) {
            std::span<const std::uint8_t> input(*frame);
            read_frames(link.receiver, input, received, {});
        }
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].bytes == pattern(20) && received[1].bytes == pattern(20), in_order);
    }
}

}  // namespace
}  // namespace torvinet
