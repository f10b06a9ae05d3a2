/*
 * Pins down the wire format of the basic Serializer helpers with literal bytes, then their
 * behaviour on short, unknown or overstated input. Numbers of variable length carry counts and
 * enumerations; fixed-width numbers go high byte first. Most tests either compare written bytes
 * with a literal or feed a hand-made buffer to the reader. The missing-data cases differ by
 * helper: an enumeration becomes zero, a vector is emptied and a set is left as it was.
 */
#include "protocol/serializer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "foundation/log_capture_test_support.hpp"
#include "protocol/error_code.hpp"
#include "protocol/serializer_records.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives a buffer ready to be read from its first byte, as if the bytes had just arrived.
torvinet::streambuffer bufferOf(Bytes bytes) {
    torvinet::streambuffer b;
    b.bytes = std::move(bytes);
    return b;
}

TEST(SerializerEnumeration, WritesLenOfValueAndReadsLowByte) {
    struct Case {
        std::uint8_t value;
        Bytes wire;
    };
    // Values up to 250 are their own single byte. From 251 on, the first byte tells the width, and
    // 0xFB means one byte follows: 251 becomes FB FB and 255 becomes FB FF.
    for (const Case& c : {Case{0, {0x00}}, Case{8, {0x08}}, Case{200, {0xC8}}, Case{250, {0xFA}}, Case{251, {0xFB, 0xFB}},
                          Case{255, {0xFB, 0xFF}}}) {
        torvinet::streambuffer b;
        auto code = static_cast<ErrorCode>(c.value);
        Serializer::enumeration(true, b, code);
        EXPECT_EQ(b.bytes, c.wire) << int(c.value);
        // Starts from another code, so a read that did nothing would show.
        ErrorCode back = ERR_DENIED;
        Serializer::enumeration(false, b, back);
        EXPECT_EQ(back, code) << int(c.value);
        EXPECT_EQ(b.remaining(), 0u);
    }
}

TEST(SerializerEnumeration, KeepsLowBitsOfWiderCounts) {
    // 0xFC announces two bytes, here 0x0107. The enumeration is one byte wide and keeps the low
    // one, 7.
    auto b = bufferOf({0xFC, 0x01, 0x07});  // 263
    ErrorCode code = ERR_SUCCESS;
    Serializer::enumeration(false, b, code);
    EXPECT_EQ(code, ERR_INSUFFICIENT);

    // 0xFE announces eight bytes, here 2^32 + 2. A 32-bit field keeps the low half, which is 2.
    auto wide = bufferOf({0xFE, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02});
    std::int32_t level = -1;
    Serializer::enumeration(false, wide, level);
    EXPECT_EQ(level, 2);
}

TEST(SerializerEnumeration, NegativeThirtyTwoBitFieldRoundTrips) {
    torvinet::streambuffer b;
    std::int32_t level = -1;
    Serializer::enumeration(true, b, level);
    // -1 is sent as its 32-bit pattern, 4294967295, so it takes the four-byte form after 0xFD and
    // not the eight-byte one.
    EXPECT_EQ(b.bytes, (Bytes{0xFD, 0xFF, 0xFF, 0xFF, 0xFF}));
    std::int32_t back = 0;
    Serializer::enumeration(false, b, back);
    EXPECT_EQ(back, -1);
}

TEST(SerializerEnumeration, MissingValueReadsAsZero) {
    torvinet::streambuffer empty;
    ErrorCode code = ERR_DENIED;
    Serializer::enumeration(false, empty, code);
    // The held code is overwritten with zero, unlike a fixed-width field, which keeps its value
    // when the data runs out.
    EXPECT_EQ(code, ERR_SUCCESS);
}

TEST(SerializerEnumeration, UnknownRankIsLoggedAndKeepsField) {
    LogCapture log;
    // The bytes are ranks 10, 11 and 200. The first is known and becomes the value that the two
    // unknown ones must leave in place.
    auto b = bufferOf({0x0A, 0x0B, 0xC8});
    UserRank rank = UserRank::PRO;
    Serializer::enumeration(false, b, rank);
    EXPECT_EQ(rank, UserRank::GOAT);
    Serializer::enumeration(false, b, rank);
    EXPECT_EQ(rank, UserRank::GOAT);
    Serializer::enumeration(false, b, rank);
    EXPECT_EQ(rank, UserRank::GOAT);
    // A rejected rank is still consumed, so whatever follows it would be read from the right
    // position.
    EXPECT_EQ(b.remaining(), 0u);
    EXPECT_NE(log.text().find("error Unknown UserRank 11"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("error Unknown UserRank 200"), std::string::npos) << log.text();
}

TEST(SerializerEnumeration, UncheckedEnumerationsKeepUnknownValues) {
    // 0x63 is 99, stored as it is and without a range check, in contrast to UserRank above.
    auto b = bufferOf({0x63});
    PowerupType type = PowerupType::NONE;
    Serializer::field(false, b, type);
    EXPECT_EQ(static_cast<int>(type), 99);
}

TEST(SerializerVector, GoldenBytes) {
    torvinet::streambuffer b;
    std::vector<std::int32_t> numbers{1, 2, 3};
    Serializer::vector(true, b, numbers);
    // The count takes the variable-length form, one byte here, while each 32-bit element takes
    // four bytes.
    EXPECT_EQ(b.bytes, (Bytes{0x03, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}));

    torvinet::streambuffer e;
    std::vector<std::int32_t> none;
    Serializer::vector(true, e, none);
    EXPECT_EQ(e.bytes, Bytes{0x00});
}

TEST(SerializerVector, MissingCountEmptiesVector) {
    torvinet::streambuffer empty;
    std::vector<std::int32_t> numbers{7, 8};
    Serializer::vector(false, empty, numbers);
    // A count that is not there reads as zero, and the vector takes on that size, so old elements
    // do not survive.
    EXPECT_TRUE(numbers.empty());
}

TEST(SerializerVector, CountBeyondDataIsCappedAtWhatTheBytesLeftCanHold) {
    // Claims four billion elements but holds five bytes: room for one 32-bit number.
    auto b = bufferOf({0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 0x01});
    LogCapture log;
    std::vector<std::int32_t> numbers;
    Serializer::vector(false, b, numbers);
    // Five bytes hold one whole 32-bit number (5 / 4 = 1), so the read goes on with a count of 1
    // after logging the error.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{9}));
    EXPECT_NE(log.text().find("error Count 4294967295 exceeds the 5 bytes left; reading at most 1"), std::string::npos)
        << log.text();
}

TEST(SerializerVector, ACountIsCappedAtTheRecordsSmallestWireSize) {
    // A card takes at least 44 bytes, so 100 bytes of zeros hold two cards and no more, however
    // many the count claims.
    auto claimed = bufferOf({0xFD, 0xFF, 0xFF, 0xFF, 0xFF});
    // resize fills with zeros, which read as empty texts, so each card takes just its smallest
    // size.
    claimed.bytes.resize(claimed.bytes.size() + 100);
    std::vector<Card> deck;
    Serializer::cards(false, claimed, deck);
    EXPECT_EQ(deck.size(), 2u);
    // Two cards take 88 of the 100 bytes, and the 12 left are too few for a third.
    EXPECT_EQ(claimed.remaining(), 12u);

}

TEST(SerializerVector, CustomElementFunction) {
    torvinet::streambuffer b;
    std::vector<std::string> names{"a", "bc"};
    Serializer::vector(true, b, names);
    // Each text is its length followed by its characters, so an element's size can vary within one
    // vector.
    EXPECT_EQ(b.bytes, (Bytes{0x02, 0x01, 'a', 0x02, 'b', 'c'}));
    std::vector<std::string> back;
    Serializer::vector(false, b, back);
    EXPECT_EQ(back, names);
}

TEST(SerializerContainer, SetsRoundTripAndMerge) {
    torvinet::streambuffer b;
    std::unordered_set<std::int32_t> ids{5, -1, 70000};
    std::set<PowerupType> types{PowerupType::FREEZEOUT, PowerupType::SHIELD};
    Serializer::container(true, b, ids);
    Serializer::container(true, b, types);
    // Three ids of four bytes and two types of one byte, each set behind a one-byte count. Only
    // the size is compared because an unordered set has no fixed order.
    EXPECT_EQ(b.bytes.size(), 1u + 12u + 1u + 2u);

    // 42 is not in the data and must still be there afterwards: reading a set adds to it and does
    // not clear it first.
    std::unordered_set<std::int32_t> idsBack{42};
    std::set<PowerupType> typesBack;
    Serializer::container(false, b, idsBack);
    Serializer::container(false, b, typesBack);
    EXPECT_EQ(idsBack, (std::unordered_set<std::int32_t>{5, -1, 70000, 42}));
    EXPECT_EQ(typesBack, types);
}

TEST(SerializerContainer, MissingCountKeepsSetAndPartialElementIsNotAdded) {
    torvinet::streambuffer empty;
    std::unordered_set<std::int32_t> ids{1};
    Serializer::container(false, empty, ids);
    EXPECT_EQ(ids, std::unordered_set<std::int32_t>{1});

    auto partial = bufferOf({0x02, 0, 0, 0, 4, 0, 0});  // second id only half there
    std::unordered_set<std::int32_t> read;
    Serializer::container(false, partial, read);
    // The two bytes of the second id must not produce an extra element such as 0.
    EXPECT_EQ(read, std::unordered_set<std::int32_t>{4});
}

TEST(SerializerMap, ReadModes) {
    torvinet::streambuffer b;
    std::map<std::int32_t, std::string> sent{{1, "one"}, {2, "two"}};
    Serializer::map(true, b, sent, Serializer::MapRead::overwrite);

    struct Case {
        Serializer::MapRead mode;
        std::map<std::int32_t, std::string> expected;
    };
    for (const Case& c : {Case{Serializer::MapRead::overwrite, {{1, "one"}, {2, "two"}, {3, "old"}}},
                          Case{Serializer::MapRead::keepExisting, {{1, "old"}, {2, "two"}, {3, "old"}}},
                          Case{Serializer::MapRead::emptyFirst, {{1, "one"}, {2, "two"}}}}) {
        // The modes read the same bytes, so the position has to go back to the start each time.
        b.readPos = 0;
        // Key 1 is on both sides, 2 only in the data and 3 only in the held map. These three are
        // enough to tell the modes apart.
        std::map<std::int32_t, std::string> held{{1, "old"}, {3, "old"}};
        Serializer::map(false, b, held, c.mode);
        EXPECT_EQ(held, c.expected);
    }
}

TEST(SerializerMap, KeyedByValueField) {
    struct Item {
        std::int32_t id = 0;
        std::string name;
    };
    const auto item = [](bool write, torvinet::streambuffer& b, Item& i) {
        Serializer::field(write, b, i.id);
        Serializer::field(write, b, i.name);
    };
    // The reader calls this on a finished item to find its key, so the item's function must have
    // filled id by then.
    const auto keyOf = [](const Item& i) { return i.id; };

    torvinet::streambuffer b;
    std::unordered_map<std::int32_t, Item> sent{{0, Item{7, "x"}}};  // a stale key is not sent
    Serializer::keyedMap(true, b, sent, Serializer::MapRead::emptyFirst, keyOf, item);
    // The item was stored under 0, but only its own id 7 is on the wire, followed by the text
    // length and the text.
    EXPECT_EQ(b.bytes, (Bytes{0x01, 0, 0, 0, 7, 0x01, 'x'}));

    std::unordered_map<std::int32_t, Item> back{{9, Item{9, "gone"}}};
    Serializer::keyedMap(false, b, back, Serializer::MapRead::emptyFirst, keyOf, item);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.at(7).name, "x");
}

TEST(SerializerCount, CapsAtBytesLeft) {
    struct Case {
        Bytes wire;
        std::size_t expected;
    };
    // In order: no count at all, a count that fits, 5 cut to the one byte left, 65535 with nothing
    // left, and 2^64 - 1 cut to two. The largest count must not overflow on the way to the cap.
    for (const Case& c : {Case{{}, 0}, Case{{0x02, 0xAA, 0xBB}, 2}, Case{{0x05, 0xAA}, 1}, Case{{0xFC, 0xFF, 0xFF}, 0},
                          Case{{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02}, 2}}) {
        auto b = bufferOf(c.wire);
        EXPECT_EQ(Serializer::count(false, b, 0), c.expected);
    }
}

}  // namespace
