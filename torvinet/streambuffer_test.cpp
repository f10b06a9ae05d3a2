/*
 * Pins down the byte format of streambuffer in both directions, including what short or odd input
 * does to the value and to readPos. Most tests write through a fresh buffer and compare bytes,
 * then read from a buffer preloaded with them. Values to be read into start at something other
 * than the expected result wherever an untouched value has to be told from a stored one. The last
 * test runs several types through one packet.
 */
#include "torvinet/streambuffer.hpp"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "torvinet/packet.hpp"

namespace torvinet {
namespace {

using bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAreArray;

streambuffer holding(bytes content) {
    streambuffer buffer;
    buffer.bytes = std::move(content);
    return buffer;
}

// Takes the value by copy because srlz needs a modifiable lvalue even when it only writes.
template <typename T>
bytes written(T value) {
    streambuffer buffer;
    buffer.srlz(true, value);
    return buffer.bytes;
}

// The values sit on both sides of each change of form: 250 and 251, 255 and 256, 65535 and 65536,
// and 2^32 - 1 and 2^32.
TEST(LenT, WritesTheShortestOfFiveForms) {
    const struct {
        std::uint64_t value;
        bytes wire;
    } cases[] = {
        {0, {0x00}},
        {250, {0xFA}},
        {251, {0xFB, 0xFB}},
        {255, {0xFB, 0xFF}},
        {256, {0xFC, 0x01, 0x00}},
        {65535, {0xFC, 0xFF, 0xFF}},
        {65536, {0xFD, 0x00, 0x01, 0x00, 0x00}},
        {4294967295ULL, {0xFD, 0xFF, 0xFF, 0xFF, 0xFF}},
        {4294967296ULL, {0xFE, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {0x0102030405060708ULL, {0xFE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_THAT(written(len_t{c.value}), ElementsAreArray(c.wire));
        streambuffer buffer = holding(c.wire);
        // No case expects 7, so a read that stores nothing fails the check.
        len_t read = 7;
        buffer.srlz(false, read);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(buffer.readPos, c.wire.size());
    }
}

// Starting from 99 separates the two outcomes: a truncated length is set to 0, while FF leaves 99
// in place. Where a marker exists it is consumed in both cases, hence position 1.
TEST(LenT, ShortAndInvalidReads) {
    const struct {
        const char* name;
        bytes wire;
        std::uint64_t expected;
        std::uint32_t position;
    } cases[] = {
        {"empty buffer reads 0", {}, 0, 0},
        {"FC one byte short reads 0 after the marker", {0xFC, 0x01}, 0, 1},
        {"FE with seven bytes reads 0 after the marker", {0xFE, 1, 2, 3, 4, 5, 6, 7}, 0, 1},
        {"FB with nothing after reads 0", {0xFB}, 0, 1},
        {"FF keeps the previous value", {0xFF, 0x05}, 99, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        streambuffer buffer = holding(c.wire);
        len_t value = 99;
        buffer.srlz(false, value);
        EXPECT_EQ(value.value, c.expected);
        EXPECT_EQ(buffer.readPos, c.position);
    }
}

TEST(Integers, BigEndianAtTheirOwnWidth) {
    EXPECT_THAT(written(std::int8_t{-2}), ElementsAreArray(bytes{0xFE}));
    EXPECT_THAT(written(std::uint16_t{0x1234}), ElementsAreArray(bytes{0x12, 0x34}));
    EXPECT_THAT(written(std::int16_t{-2}), ElementsAreArray(bytes{0xFF, 0xFE}));
    EXPECT_THAT(written(std::uint32_t{0x01020304}), ElementsAreArray(bytes{1, 2, 3, 4}));
    EXPECT_THAT(written(std::int64_t{-2}), ElementsAreArray(bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_THAT(written(std::uint64_t{0x0000000100000002ULL}), ElementsAreArray(bytes{0, 0, 0, 1, 0, 0, 0, 2}));

    // Two reads share one buffer, so the second also shows that the first moved on by exactly four
    // bytes. 0x8000 has its top bit set and must stay positive in an unsigned type.
    streambuffer buffer = holding({0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x00});
    std::int32_t negative = 0;
    std::uint16_t high_bit = 0;
    buffer.srlz(false, negative);
    buffer.srlz(false, high_bit);
    EXPECT_EQ(negative, -2);
    EXPECT_EQ(high_bit, 0x8000);
}

TEST(Integers, ShortReadLeavesValueAndPosition) {
    streambuffer buffer = holding({0x01, 0x02, 0x03});
    std::uint32_t value = 77;
    buffer.srlz(false, value);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(buffer.readPos, 0u);
    // The position is still 0, so this read sees three bytes where it needs eight and is short as
    // well.
    std::uint64_t wide = 5;
    buffer.srlz(false, wide);
    EXPECT_EQ(wide, 5u);
}

TEST(Bool, OneByteAndAnyNonZeroIsTrue) {
    EXPECT_THAT(written(true), ElementsAreArray(bytes{0x01}));
    EXPECT_THAT(written(false), ElementsAreArray(bytes{0x00}));
    streambuffer buffer = holding({0x07, 0x00});
    // missing starts as true because a read from an exhausted buffer keeps the value; a wrongly
    // stored false would show.
    bool first = false, second = true, missing = true;
    buffer.srlz(false, first);
    buffer.srlz(false, second);
    buffer.srlz(false, missing);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(missing);
}

// Values are multiplied by 65536: -1.5 gives -98304, or FF FE 80 00, and 0.00001 gives about 0.66,
// which truncates to 0. The largest int32, 2147483647, becomes 2147483648 when converted to float,
// so it reads back as exactly 32768.
TEST(Float, FixedPointWithSixteenFractionBits) {
    const struct {
        float value;
        bytes wire;
        float read_back;
    } cases[] = {
        {1.5f, {0x00, 0x01, 0x80, 0x00}, 1.5f},
        {-1.5f, {0xFF, 0xFE, 0x80, 0x00}, -1.5f},
        {0.00001f, {0x00, 0x00, 0x00, 0x00}, 0.0f},  // truncated toward zero
        {-0.00001f, {0x00, 0x00, 0x00, 0x00}, 0.0f},
        {1e10f, {0x7F, 0xFF, 0xFF, 0xFF}, 32768.0f},  // saturates instead of overflowing
        {-1e10f, {0x80, 0x00, 0x00, 0x00}, -32768.0f},
        {std::numeric_limits<float>::quiet_NaN(), {0x00, 0x00, 0x00, 0x00}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_THAT(written(c.value), ElementsAreArray(c.wire));
        streambuffer buffer = holding(c.wire);
        float read = 9.0f;
        buffer.srlz(false, read);
        EXPECT_FLOAT_EQ(read, c.read_back);
    }
}

// Floats differ from integers here: the position stays put in both, but a short float is set to 0
// instead of keeping its value.
TEST(Float, ShortReadBecomesZeroAndKeepsPosition) {
    streambuffer buffer = holding({0x00, 0x01, 0x80});
    float value = 3.0f;
    buffer.srlz(false, value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(buffer.readPos, 0u);
}

TEST(Strings, LengthThenRawBytes) {
    EXPECT_THAT(written(std::string("abc")), ElementsAreArray(bytes{0x03, 'a', 'b', 'c'}));
    EXPECT_THAT(written(std::string()), ElementsAreArray(bytes{0x00}));
    EXPECT_THAT(written(bytes{0x00, 0xFF}), ElementsAreArray(bytes{0x02, 0x00, 0xFF}));

    // 300 is 0x012C, too large for one byte, so the prefix is FC 01 2C and the total is 3 + 300
    // bytes.
    std::string long_text(300, 'x');
    const bytes wire = written(long_text);
    ASSERT_EQ(wire.size(), 303u);
    EXPECT_THAT(bytes(wire.begin(), wire.begin() + 3), ElementsAreArray(bytes{0xFC, 0x01, 0x2C}));
    streambuffer buffer = holding(wire);
    std::string read;
    buffer.srlz(false, read);
    EXPECT_EQ(read, long_text);
}

// A length that was read stays consumed even when its bytes are missing, so the position is 1
// after 0A and 9 after the FE form. A missing length counts as 0 and an FF length leaves the
// initial 0, so both empty the text.
TEST(Strings, IncompleteOrMissingReads) {
    const struct {
        const char* name;
        bytes wire;
        std::string expected;
        std::uint32_t position;
    } cases[] = {
        {"length 10 with 4 bytes keeps the old text", {0x0A, 'a', 'b', 'c', 'd'}, "old", 1},
        {"a huge length keeps the old text", {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "old", 9},
        {"a missing length empties it", {}, "", 0},
        {"length 0 empties it", {0x00}, "", 1},
        {"an FF length empties it", {0xFF, 'a'}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        streambuffer buffer = holding(c.wire);
        std::string text = "old";
        buffer.srlz(false, text);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(buffer.readPos, c.position);

        // The vector overload shares its template with strings and has to give the same result
        // from the same bytes.
        streambuffer same = holding(c.wire);
        bytes raw{'o', 'l', 'd'};
        same.srlz(false, raw);
        EXPECT_EQ(std::string(raw.begin(), raw.end()), c.expected);
    }
}

// Writing leaves readPos at 0, so the same packet can be read back from the front, provided that
// the reads follow the order of the writes. The count 70000 exceeds 65535 and takes the FD form.
// The share -0.25 scales to -16384 without a remainder, which is why exact comparison works.
TEST(Packet, FreshPacketAndWriteThenReadWithoutReset) {
    packet p;
    EXPECT_TRUE(p.bytes.empty());
    EXPECT_EQ(p.readPos, 0u);
    EXPECT_EQ(p.precision, 16u);
    EXPECT_EQ(p.fd, -1);
    EXPECT_EQ(p.id, 0);

    std::uint16_t number = 513;
    std::string name = "vantry";
    float share = -0.25f;
    len_t count = 70000;
    p.srlz(true, number);
    p.srlz(true, name);
    p.srlz(true, share);
    p.srlz(true, count);
    EXPECT_EQ(p.readPos, 0u);

    std::uint16_t number_read = 0;
    std::string name_read;
    float share_read = 0;
    len_t count_read;
    p.srlz(false, number_read);
    p.srlz(false, name_read);
    p.srlz(false, share_read);
    p.srlz(false, count_read);
    EXPECT_EQ(number_read, number);
    EXPECT_EQ(name_read, name);
    EXPECT_EQ(share_read, share);
    EXPECT_EQ(count_read.value, count.value);
    // Nothing left over means that each read consumed just what its write produced.
    EXPECT_EQ(p.remaining(), 0u);
}

}  // namespace
}  // namespace torvinet
