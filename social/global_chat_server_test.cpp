// The chat's poll, merge and cap against the scripted game server on the engine's clock.
#include <gtest/gtest.h>

#include "social/global_chat_test_support.hpp"

namespace {

using ChatPollTest = ChatServerTest;

// Checks the timing with plain numbers instead of kPollSeconds, so a changed interval makes it
// fail. The steps of 4.8 s and 0.2 s close in on the 5 s mark from both sides.
TEST_F(ChatPollTest, EachPagePollsEveryFiveSecondsWithItsTeamId) {
    ASSERT_TRUE(session.connect());
    for (auto [page, teamId] : {std::pair{ChatPage::TEAM, kTeamId}, std::pair{ChatPage::GLOBAL, 0}}) {
        SCOPED_TRACE(static_cast<int>(page));
        // The session is shared by both pages, so each round counts from the requests already
        // sent.
        const std::size_t before = chatRequests().size();
        start(GlobalChat::create(page));
        ASSERT_TRUE(pumpUntilChatRequests(before + 1));
        engine.advance(4.8);
        pumpFrames(3);
        EXPECT_EQ(chatRequests().size(), before + 1) << "no poll before 5 s";
        engine.advance(0.2);
        ASSERT_TRUE(pumpUntilChatRequests(before + 2));
        engine.advance(5.0);
        ASSERT_TRUE(pumpUntilChatRequests(before + 3));
        const auto sent = chatRequests();
        // Everything sent since this page opened must carry its team id, so a poll left over from
        // the first page would be caught here. The last id stays 0 because no messages were
        // scripted.
        for (std::size_t i = before; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].teamId, teamId);
            EXPECT_EQ(sent[i].text, "");
            EXPECT_EQ(sent[i].lastMessageId, 0u);
        }
    }
}

// The four answers are used up in order, one per request. The second starts with 3, the last id
// kept, so only 4 is added. The third starts with 2, which is not the last id 4, so both 2 and 5
// are added and 2 is there twice. The empty one changes nothing.
TEST_F(ChatPollTest, RepeatingTheLastIdAddsOnlyWhatFollowsAndAnEarlierIdComesAgain) {
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(1, 3), kTeamId)});
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(3, 4), kTeamId)});
    server.addAnswer(ID_CHAT_MSG, {chatReply({message(2), message(5)}, kTeamId)});
    server.addAnswer(ID_CHAT_MSG, {chatReply({}, kTeamId)});
    ASSERT_TRUE(session.connect());
    auto* chat = start(GlobalChat::create(ChatPage::TEAM));
    ASSERT_TRUE(pumpUntilChatRequests(1));
    EXPECT_EQ(keptIds(*chat), (std::vector<std::int32_t>{1, 2, 3}));
    const std::vector<std::vector<std::int32_t>> afterPolls{{1, 2, 3, 4}, {1, 2, 3, 4, 2, 5}, {1, 2, 3, 4, 2, 5}};
    for (std::size_t poll = 0; poll < afterPolls.size(); ++poll) {
        engine.advance(GlobalChat::kPollSeconds);
        // The request sent on opening is number 1, so the first poll, at index 0, waits for number
        // 2.
        ASSERT_TRUE(pumpUntilChatRequests(poll + 2));
        EXPECT_EQ(keptIds(*chat), afterPolls[poll]) << "after poll " << poll + 1;
    }
    const auto sent = chatRequests();
    // A request carries the last id known before its own answer arrives, hence 0 first and then 3,
    // 4 and 5.
    const std::vector<std::uint32_t> lastIds{0, 3, 4, 5};
    for (std::size_t i = 0; i < lastIds.size(); ++i) EXPECT_EQ(sent[i].lastMessageId, lastIds[i]) << i;
    EXPECT_EQ(bubbleNames(*chat), (std::vector<std::string>{"1", "2", "3", "4", "2", "5"}));
}

TEST_F(ChatPollTest, AfterFiftyThreeMessagesTheListShowsTheNewestFifty) {
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(1, 50), 0)});
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(51, 53), 0)});
    server.addAnswer(ID_CHAT_MSG, {chatReply({}, 0)});
    ASSERT_TRUE(session.connect());
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    ASSERT_TRUE(pumpUntilChatRequests(1));
    engine.advance(GlobalChat::kPollSeconds);
    ASSERT_TRUE(pumpUntilChatRequests(2));
    std::vector<std::string> shown;
    // 53 messages less the cap of 50 drops the oldest three, so the list begins with id 4. Its
    // height is 190 * 50 + 65 = 9565.
    for (int id = 4; id <= 53; ++id) shown.push_back(std::to_string(id));
    EXPECT_EQ(bubbleNames(*chat), shown);
    EXPECT_EQ(chat->getMessageList()->getInnerContainerSize().height, 190 * 50 + 65);
    engine.advance(GlobalChat::kPollSeconds);
    ASSERT_TRUE(pumpUntilChatRequests(3));
    // The cap cuts at the old end, so the last id is still that of the newest message.
    EXPECT_EQ(chatRequests().back().lastMessageId, 53u);
}

// A reply counts only when its team id fits the page: 0 for global, the user's team for the team
// page.
TEST_F(ChatTest, AReplyForTheOtherPageChangesNothing) {
    for (auto [page, otherTeam] : {std::pair{ChatPage::TEAM, 0}, std::pair{ChatPage::GLOBAL, kTeamId}}) {
        SCOPED_TRACE(static_cast<int>(page));
        auto* chat = start(GlobalChat::create(page));
        feed(chatReply(messages(1, 2), page == ChatPage::TEAM ? kTeamId : 0));
        engine::ScrollView* list = chat->getMessageList();
        ASSERT_NE(list, nullptr);
        feed(chatReply(messages(3, 9), otherTeam));
        EXPECT_EQ(keptIds(*chat), (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(chat->getLastMessageId(), 2u);
        // A redraw builds a new scroll view, so the same pointer stands for no redraw.
        EXPECT_EQ(chat->getMessageList(), list) << "not redrawn";
    }
}

TEST_F(ChatPollTest, RedrawsKeepTheScrollPosition) {
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(1, 20), 0)});
    server.addAnswer(ID_CHAT_MSG, {chatReply(messages(21, 22), 0)});
    ASSERT_TRUE(session.connect());
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    ASSERT_TRUE(pumpUntilChatRequests(1));
    ASSERT_NE(chat->getMessageList(), nullptr);
    EXPECT_EQ(chat->getMessageList()->getInnerContainerPosition(), engine::Vec2(0, 0)) << "the newest show first";
    // Twenty messages are 190 * 20 + 65 = 3865 high in a view of 1330, so offsets down to -2535
    // lie within the content and -1000 is a place a user could scroll to.
    chat->getMessageList()->setInnerContainerPosition({0, -1000});
    engine.advance(GlobalChat::kPollSeconds);
    ASSERT_TRUE(pumpUntilChatRequests(2));
    ASSERT_EQ(bubbleNames(*chat).size(), 22u);
    EXPECT_EQ(chat->getMessageList()->getInnerContainerPosition(), engine::Vec2(0, -1000));
}

}  // namespace
