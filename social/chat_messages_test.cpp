/*
 * Pins down the chat rules on small hand-made messages: what merge skips and drops, which copies
 * blank reaches, how length is counted, and how times and name colours behave at odd values.
 * withId builds a message from an id and ids turns a list back into ids, so whole lists compare in
 * one line.
 */
#include "social/chat_messages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The text follows from the id, "t5" for 5, so an untouched message can be told from a blanked
// one.
ChatMsg withId(std::int32_t id) {
    ChatMsg m;
    m.messageId = id;
    m.text = "t" + std::to_string(id);
    return m;
}

std::vector<std::int32_t> ids(const std::vector<ChatMsg>& list) {
    std::vector<std::int32_t> out;
    for (const ChatMsg& m : list) out.push_back(m.messageId);
    return out;
}

TEST(ChatMessagesTest, MergeSkipsOnlyARepeatOfTheLastKeptIdAndKeepsTheNewest) {
    struct Case {
        std::vector<std::int32_t> kept, received;
        std::size_t limit;
        std::vector<std::int32_t> after;
    };
    // In the third case the second 1 stays, because the last kept id is 2 when it arrives. In the
    // fifth the list grows to five and loses its first two.
    const Case cases[] = {
        {{}, {1, 2}, 50, {1, 2}},
        {{1, 2}, {2, 3}, 50, {1, 2, 3}},
        {{1, 2}, {1, 3}, 50, {1, 2, 1, 3}},
        // Only the last kept id counts, including one the same reply just added.
        {{1}, {2, 2, 3}, 50, {1, 2, 3}},
        {{1, 2, 3}, {4, 5}, 3, {3, 4, 5}},
        {{}, {1, 2, 3, 4}, 2, {3, 4}},
        {{1}, {}, 50, {1}},
    };
    for (const Case& c : cases) {
        std::vector<ChatMsg> kept, received;
        for (std::int32_t id : c.kept) kept.push_back(withId(id));
        for (std::int32_t id : c.received) received.push_back(withId(id));
        ChatMessages::merge(kept, received, c.limit);
        EXPECT_EQ(ids(kept), c.after);
    }
}

TEST(ChatMessagesTest, BlankEmptiesEveryCopyOfTheMessage) {
    // The two copies stand on either side of another message, so stopping at the first match would
    // fail the test.
    std::vector<ChatMsg> kept{withId(4), withId(5), withId(4)};
    ChatMessages::blank(kept, 4);
    EXPECT_EQ(kept[0].text, "");
    EXPECT_EQ(kept[1].text, "t5");
    EXPECT_EQ(kept[2].text, "");
}

TEST(ChatMessagesTest, SendableTextsAreCountedInCharactersNotBytes) {
    EXPECT_FALSE(ChatMessages::isSendable("", 140));
    EXPECT_TRUE(ChatMessages::isSendable(std::string(140, 'a'), 140));
    EXPECT_FALSE(ChatMessages::isSendable(std::string(141, 'a'), 140));
    std::string twoByte;
    // Each round adds one character of two bytes: 140 characters in 280 bytes, which a count of
    // bytes would refuse.
    for (int i = 0; i < 140; ++i) twoByte += "\xc3\xa9";
    EXPECT_TRUE(ChatMessages::isSendable(twoByte, 140));
    EXPECT_FALSE(ChatMessages::isSendable(twoByte + "\xc3\xa9", 140));
}

TEST(ChatMessagesTest, RelativeTimesOfExtremeServerValuesDoNotOverflow) {
    EXPECT_EQ(ChatMessages::relativeTime(940, 1000), "A MINUTE AGO");
    // The exact difference of these two does not fit in 64 bits. Only some text is asked for, not
    // its wording.
    EXPECT_FALSE(ChatMessages::relativeTime(std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::uint64_t>::max())
                     .empty());
    EXPECT_FALSE(ChatMessages::relativeTime(std::numeric_limits<std::int64_t>::max(), 0).empty());
}

TEST(ChatMessagesTest, NameColoursFollowTheCodeOnly) {
    EXPECT_EQ(ChatMessages::nameColour(1), (engine::Color3B{0, 228, 255}));
    EXPECT_EQ(ChatMessages::nameColour(2), (engine::Color3B{255, 47, 96}));
    for (std::int32_t other : {0, 3, -1, std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(ChatMessages::nameColour(other), engine::kColorWhite);
}

}  // namespace
