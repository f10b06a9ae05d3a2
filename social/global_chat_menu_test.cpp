// The message menu: its buttons by moderator level, reports, deletes and mutes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/nine_slice_sprite.hpp"
#include "protocol/messages_social.hpp"
#include "social/global_chat_test_support.hpp"

namespace {

class ChatMenuTest : public ChatServerTest {
protected:
    // The answer has to be in place before the chat is created, because the chat asks for messages
    // as soon as it starts. On return the first reply is in and the bubbles can be tapped. The
    // checks are EXPECT because gtest's ASSERT can't be used in a function that returns a value.
    GlobalChat* openWith(ChatPage page, std::vector<ChatMsg> list) {
        server.setAnswer(ID_CHAT_MSG, {chatReply(std::move(list), page == ChatPage::TEAM ? kTeamId : 0)});
        EXPECT_TRUE(session.connect());
        auto* chat = start(GlobalChat::create(page));
        EXPECT_TRUE(pumpUntilChatRequests(1));
        return chat;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void tapMenuButton(const GlobalChat& chat, const std::string& name) {
        engine::Node* button = menu(chat)->getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        tapOn(*button);
    }
    // The newest bubbles are the ones on show.
    void tapBubble(const GlobalChat& chat, std::size_t index) {
        engine::Button* b = bubble(chat, index);
        ASSERT_NE(b, nullptr);
        tapOn(*b);
    }
};

// Runs three levels through one open chat, each with a new tap on the same bubble.
TEST_F(ChatMenuTest, ModeratorLevelsChooseTheMenusHeightAndButtons) {
    struct Case {
        std::int32_t level;
        float height;
        bool deletes, mutes;
    };
    // Level 1 brings the delete button and the height for it; level 2 adds just the mute button,
    // which lies beside the menu, so the height stays at 500.
    const Case cases[] = {{0, 384, false, false}, {1, 500, true, false}, {2, 500, true, true}};
    auto* chat = openWith(ChatPage::GLOBAL, messages(1, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The menu reads the level when it opens, so no new chat is needed between the cases.
        Global::user.moderatorLevel = c.level;
        tapBubble(*chat, 2);
        engine::Node* shown = menu(*chat);
        ASSERT_NE(shown, nullptr);
        // From the second case on, this also shows that the new menu took the place of the last
        // one.
        EXPECT_EQ(chat->getMenuLayer()->getChildren().size(), 1u);
        EXPECT_EQ(shown->getContentSize(), engine::Size(450, c.height));
        EXPECT_EQ(shown->getPositionX(), 810);
        EXPECT_EQ(labelNamed(shown, "name"), "user20");
        for (const char* always : {"profile", "close", "report"})
            EXPECT_TRUE(shown->getChildByName(always)->isVisible());
        EXPECT_EQ(shown->getChildByName("delete")->isVisible(), c.deletes);
        EXPECT_EQ(shown->getChildByName("mute")->isVisible(), c.mutes);
    }
}

TEST_F(ChatMenuTest, MenuSitsBesideItsBubbleAndASecondMenuReplacesTheFirst) {
    std::vector<ChatMsg> list = messages(1, 3);
    // The changed name tells which message the second menu belongs to.
    list[1].senderName = "second";
    auto* chat = openWith(ChatPage::GLOBAL, list);
    tapBubble(*chat, 2);
    engine::Button* b = bubble(*chat, 1);
    // Taken before the tap and in world coordinates, the same measure that the bubble's handler
    // passes to openMessageMenu. The x of 0 doesn't matter, as only y is compared.
    const float bubbleMiddle = b->convertToWorldSpace({0, b->getContentSize().height / 2}).y;
    tapBubble(*chat, 1);
    ASSERT_EQ(chat->getMenuLayer()->getChildren().size(), 1u);
    EXPECT_EQ(labelNamed(menu(*chat), "name"), "second");
    EXPECT_FLOAT_EQ(menu(*chat)->getPositionY(), bubbleMiddle);
    tapMenuButton(*chat, "close");
    EXPECT_TRUE(chat->getMenuLayer()->getChildren().empty());
}

// Opens the menu on message 3, lets a poll replace the bubbles under it, and then uses report,
// mute and profile in turn. They work because their callbacks hold copies of the message and not
// the bubble.
TEST_F(ChatMenuTest, APollWhileTheMenuIsOpenLeavesItWorking) {
    Global::user.moderatorLevel = 2;
    auto* chat = openWith(ChatPage::TEAM, messages(1, 3));
    tapBubble(*chat, 2);
    // Changed only after the first reply, so messages 4 to 6 arrive with the poll and join the
    // first three to make six.
    server.setAnswer(ID_CHAT_MSG, {chatReply(messages(4, 6), kTeamId)});
    engine.advance(GlobalChat::kPollSeconds);
    ASSERT_TRUE(pumpUntilChatRequests(2));
    ASSERT_EQ(bubbleNames(*chat).size(), 6u) << "the bubbles were rebuilt";
    ASSERT_NE(menu(*chat), nullptr) << "redraws keep the menu";

    torvinet::packet reportAnswer;
    ErrorCode ok = ERR_SUCCESS;
    ChatMsg echoed;
    std::int32_t unused = 0;
    Serializer::userReportResp(true, reportAnswer, ok, echoed, unused);
    server.setAnswer(ID_USER_REPORT, {reportAnswer});
    tapMenuButton(*chat, "report");
    CustDialogBox& report = *chat->getReportDialog();
    ASSERT_TRUE(report.isVisible());
    EXPECT_EQ(dialogLine(report, CustDialogBox::kTagLine2), "from user20?");
    tapDialogOk(report);
    // The question has two buttons and the result one, so the change of mode tells that the reply
    // has been handled.
    ASSERT_TRUE(session.pumpUntil([&] { return report.getMode() == CustDialogBox::kModeOneButton; }));
    tapOn(*dialogPart(report, CustDialogBox::kTagLeftButton));
    ASSERT_FALSE(report.isVisible());
    torvinet::packet sent = requestsOf(ID_USER_REPORT).front();
    ChatMsg reported;
    std::int32_t teamId = -1;
    Serializer::userReportReq(false, sent, reported, teamId);
    // Still message 3, the one tapped, although the newest is 6 by now.
    EXPECT_EQ(reported.messageId, 3);
    EXPECT_EQ(reported.text, "hello");

    tapMenuButton(*chat, "mute");
    tapDialogOk(*chat->getModerationDialog());
    ASSERT_TRUE(session.pumpUntil([&] { return server.requestCount(ID_ADMIN) == 1; }));
    // Profile comes last because it leaves the chat screen, and the menu goes with it.
    tapMenuButton(*chat, "profile");
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "PlayerProfile");
}

TEST_F(ChatMenuTest, ReportCarriesThePagesTeamIdAndItsReplyShowsTheResult) {
    struct Case {
        ChatPage page;
        std::int32_t teamId;
        ErrorCode answer;
        std::string line1, line2;
    };
    // The third code is given as a bare number and expects the same text as ERR_ERROR, so the
    // error lines are not tied to that one code.
    const Case cases[] = {
        {ChatPage::TEAM, kTeamId, ERR_SUCCESS, "User reported. Thank you", "for helping us promote positivity."},
        {ChatPage::GLOBAL, 0, ERR_ERROR, "Oops, an error occurred.", "Please try again."},
        {ChatPage::GLOBAL, 0, static_cast<ErrorCode>(200), "Oops, an error occurred.", "Please try again."},
    };
    // One connection serves all the cases, so the server's counts keep growing. Each round notes
    // them first and waits for or looks at what comes after.
    ASSERT_TRUE(session.connect());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        const std::size_t before = requestsOf(ID_USER_REPORT).size();
        server.setAnswer(ID_CHAT_MSG, {chatReply(messages(1, 2), c.teamId)});
        torvinet::packet answer;
        ErrorCode code = c.answer;
        ChatMsg echoed = message(2);
        std::int32_t unused = 0;
        Serializer::userReportResp(true, answer, code, echoed, unused);
        server.setAnswer(ID_USER_REPORT, {answer});
        const std::size_t chatsBefore = server.requestCount(ID_CHAT_MSG);
        auto* chat = start(GlobalChat::create(c.page));
        ASSERT_TRUE(pumpUntilChatRequests(chatsBefore + 1));
        tapBubble(*chat, 1);
        tapMenuButton(*chat, "report");
        CustDialogBox& dialog = *chat->getReportDialog();
        EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine1), "Report this message");
        EXPECT_EQ(dialog.getMode(), CustDialogBox::kModeTwoButtons);
        tapDialogOk(dialog);
        // Between OK and the reply the dialog shows its spinner; the mode changes once the reply
        // is in.
        EXPECT_TRUE(dialogPart(dialog, CustDialogBox::kTagSpinner)->isVisible()) << "waits for the reply";
        ASSERT_TRUE(session.pumpUntil([&] { return dialog.getMode() == CustDialogBox::kModeOneButton; }));
        // Index before is the first report of this round: in the third round two reports are
        // already there, so it reads index 2.
        torvinet::packet sent = requestsOf(ID_USER_REPORT).at(before);
        ChatMsg reported;
        // Starts at -1, so that the 0 expected for the global page can only have come out of the
        // packet.
        std::int32_t teamId = -1;
        Serializer::userReportReq(false, sent, reported, teamId);
        EXPECT_EQ(teamId, c.teamId);
        EXPECT_EQ(reported.messageId, 2);
        EXPECT_EQ(reported.senderId, 20);
        EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine1), c.line1);
        EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine2), c.line2);
        EXPECT_TRUE(dialog.isVisible());
    }
}

// Deletes one of two messages that share an id and checks first the screen and then the packet.
TEST_F(ChatMenuTest, DeleteSendsOneAdminPacketAndBlanksEveryKeptCopy) {
    Global::user.moderatorLevel = 1;
    // Id 8 comes twice, from different senders, with id 6 between them. Tapping the second copy
    // names user21 in the dialog, yet the user's own copy at index 0 is blanked as well, since
    // only the id counts.
    auto* chat = openWith(ChatPage::TEAM, {message(8, kOwnId, "delete me"), message(6, 20, "first"),
                                           message(8, 21, "copy")});
    tapBubble(*chat, 2);
    tapMenuButton(*chat, "delete");
    CustDialogBox& dialog = *chat->getModerationDialog();
    EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine1), "Delete this message");
    EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine2), "from user21?");
    tapDialogOk(dialog);
    // These checks come before the test waits for the server, so hiding the dialog and blanking
    // the texts can't depend on a reply.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(menu(*chat)->isVisible());
    for (std::size_t i : {0u, 2u}) {
        auto* text = dynamic_cast<engine::Label*>(bubble(*chat, i)->getChildByName("text"));
        EXPECT_EQ(text->getString(), "[message removed]");
        EXPECT_EQ(text->getColor(), (engine::Color3B{130, 130, 130}));
    }
    EXPECT_EQ(labelNamed(bubble(*chat, 1), "text"), "first");

    ASSERT_TRUE(session.pumpUntil([&] { return server.requestCount(ID_ADMIN) == 1; }));
    // The wait above stops at the first packet; three more frames give a second one the chance to
    // show up in the count.
    pumpFrames(3);
    ASSERT_EQ(server.requestCount(ID_ADMIN), 1u);
    torvinet::packet sent = requestsOf(ID_ADMIN).front();
    // One byte of command, four of message id and four of team id make 9.
    EXPECT_EQ(sent.bytes.size(), 9u);
    std::uint8_t command = 0;
    std::uint32_t messageId = 0;
    std::int32_t teamId = 0;
    // Has to be read in the order it was written: the command first, then the body from the same
    // packet.
    Serializer::admin(false, sent, command);
    Serializer::admin_deleteChatMsgReq(false, sent, messageId, teamId);
    EXPECT_EQ(command, kAdminDeleteChatMsg);
    EXPECT_EQ(messageId, 8u);
    EXPECT_EQ(teamId, kTeamId);
}

TEST_F(ChatMenuTest, MuteSendsOneAdminPacketWithTheSender) {
    // At a lower level the mute button exists but is hidden.
    Global::user.moderatorLevel = 2;
    auto* chat = openWith(ChatPage::GLOBAL, {message(3, 44)});
    tapBubble(*chat, 0);
    tapMenuButton(*chat, "mute");
    CustDialogBox& dialog = *chat->getModerationDialog();
    EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine1), "Mute this user?");
    EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine2), "user44");
    tapDialogOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(menu(*chat)->isVisible()) << "the menu stays after a mute";
    ASSERT_TRUE(session.pumpUntil([&] { return server.requestCount(ID_ADMIN) == 1; }));
    torvinet::packet sent = requestsOf(ID_ADMIN).front();
    // One byte of command and four of user id make 5; unlike a delete, a mute carries no team id.
    EXPECT_EQ(sent.bytes.size(), 5u);
    std::uint8_t command = 0;
    std::int32_t userId = 0;
    Serializer::admin(false, sent, command);
    Serializer::admin_muteUserReq(false, sent, userId);
    EXPECT_EQ(command, kAdminMuteUser);
    EXPECT_EQ(userId, 44);
    // The muted sender's text is still readable: muteSender neither blanks nor redraws.
    EXPECT_EQ(labelNamed(bubble(*chat, 0), "text"), "hello") << "nothing changes locally";
}

}  // namespace
