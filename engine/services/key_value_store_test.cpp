/*
 * Checks that a store gives back what was written, both from the live object and from a second one
 * opened on the same file. fill() and expectFilled() are a pair: change one and the other must
 * follow. Later tests disturb the file or its ".tmp" neighbour and reopen the store to see which
 * state survived, while the last one feeds text straight to decode().
 */
#include "engine/services/key_value_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/services/temp_dir_test_support.hpp"

namespace engine {
namespace {

using testing::TempDir;

// The length 12 covers the 11 written characters and the literal's closing NUL; without it the
// string would stop at the first NUL and hold just "a". The "12:" inside looks like a length
// prefix of the file format.
const std::string kBinary("a\0b\xff\n\r 12:x", 12);

void fill(KeyValueStore& store) {
    store.setBool("sound", false);
    store.setBool("isFTU", true);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    store.setInt("userID", -2147483647 - 1);
    store.setInt("coins", 2147483647);
    store.setDouble("lastRatingRequestTime", 1700000000.0);
    store.setDouble("third", 1.0 / 3.0);
    store.setString("cdid_42", kBinary);
    store.setString("empty", "");
}

void expectFilled(const KeyValueStore& store) {
    // The default is the opposite of the stored value, so a lost key cannot pass unnoticed.
    EXPECT_FALSE(store.getBool("sound", true));
    EXPECT_TRUE(store.getBool("isFTU", false));
    EXPECT_EQ(store.getInt("userID"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getInt("coins"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.getDouble("lastRatingRequestTime"), 1700000000.0);
    // Compared exactly, so the stored form of 1/3 must keep every bit of the double.
    EXPECT_EQ(store.getDouble("third"), 1.0 / 3.0);
    EXPECT_EQ(store.getString("cdid_42"), kBinary);
    EXPECT_EQ(store.getString("empty", "unset"), "");
}

TEST(KeyValueStore, EveryTypeRoundTripsAndSurvivesReopen) {
    TempDir dir;
    {
        KeyValueStore store(dir / "store.kv");
        fill(store);
        expectFilled(store);
    }
    KeyValueStore reopened(dir / "store.kv");
    expectFilled(reopened);
}

TEST(KeyValueStore, MissingOrDifferentlyTypedKeysGiveTheDefault) {
    TempDir dir;
    KeyValueStore store(dir / "store.kv");
    store.setString("nextFreePlay", "123");
    EXPECT_TRUE(store.getBool("never", true));
    EXPECT_EQ(store.getInt("AllowPushNotifs", -1), -1);
    EXPECT_EQ(store.getDouble("never", 2.5), 2.5);
    EXPECT_EQ(store.getString("never", "x"), "x");
    // The string "123" is not converted: reading it as an int gives the default.
    EXPECT_EQ(store.getInt("nextFreePlay", 7), 7);
    store.setInt("nextFreePlay", 5);  // a write replaces the entry, type included
    EXPECT_EQ(store.getInt("nextFreePlay"), 5);
    EXPECT_EQ(store.getString("nextFreePlay", "gone"), "gone");
}

TEST(KeyValueStore, FileBytesDependOnContentsNotOnWriteOrder) {
    TempDir dir;
    KeyValueStore a(dir / "a.kv"), b(dir / "b.kv");
    a.setInt("x", 1);
    a.setString("y", "two");
    b.setString("y", "one");
    b.setString("y", "two");
    b.setInt("x", 1);
    // Both stores are still open here, so the files must be current after each set call, not just
    // after destruction.
    EXPECT_EQ(testing::readText(dir / "a.kv"), testing::readText(dir / "b.kv"));
}

TEST(KeyValueStore, LeftoverPartialTempFileFromACrashIsIgnored) {
    TempDir dir;
    {
        KeyValueStore store(dir / "store.kv");
        fill(store);
    }
    // A crash during the next write left half a temp file behind; the rename never happened.
    std::string encoded = testing::readText(dir / "store.kv");
    ASSERT_TRUE(FileUtils::writeFile(dir / "store.kv.tmp", encoded.substr(0, encoded.size() / 2)));

    KeyValueStore reopened(dir / "store.kv");
    expectFilled(reopened);
    // This write must get past the stale temp file and leave none behind.
    reopened.setInt("coins", 5);
    KeyValueStore again(dir / "store.kv");
    EXPECT_EQ(again.getInt("coins"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.kv.tmp"));
}

TEST(KeyValueStore, WriteThatFailsBeforeTheRenameLeavesThePreviousFile) {
    TempDir dir;
    KeyValueStore store(dir / "store.kv");
    fill(store);
    // The temp file cannot be created, so the write stops before anything is renamed.
    std::filesystem::create_directory(dir / "store.kv.tmp");
    store.setInt("coins", 1);
    EXPECT_EQ(store.getInt("coins"), 1);  // the running game still sees its value

    KeyValueStore reopened(dir / "store.kv");
    // coins is expected to be 2147483647 again, since the 1 never reached the file.
    expectFilled(reopened);
}

TEST(KeyValueStore, DamagedFileKeepsTheEntriesBeforeTheDamage) {
    std::map<std::string, KeyValueStore::Value> entries{
        {"a", true}, {"b", std::int32_t{7}}, {"c", std::string("text")}};
    std::string good = KeyValueStore::encode(entries);
    std::string lastLine = "s 1:c 4:text\n";
    // The cases below cut this line off by its length, so it has to be the last one.
    ASSERT_TRUE(good.ends_with(lastLine));
    std::string beforeLast = good.substr(0, good.size() - lastLine.size());

    struct Case {
        const char* what;
        std::string text;
        std::size_t kept;
    };
    // An entry is a type letter, then key and value, each behind its length. Cutting 3 bytes
    // leaves "s 1:c 4:te", two bytes short of the promised four. 9999999999 does have 10 digits,
    // so it is its range that must reject it.
    const Case cases[] = {
        {"intact", good, 3},
        {"truncated last entry", good.substr(0, good.size() - 3), 2},
        {"length beyond the end", beforeLast + "s 1:c 999:text\n", 2},
        {"unknown type", beforeLast + "q 1:c 1:x\n", 2},
        {"int out of range", beforeLast + "i 1:c 10:9999999999\n", 2},
        {"bad bool", beforeLast + "b 1:c 1:2\n", 2},
        {"foreign file", "<xml/>", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyValueStore::decode(c.text).size(), c.kept) << c.what;
}

}  // namespace
}  // namespace engine
