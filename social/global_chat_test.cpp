// The chat screen's pages, sending, bubbles and the results it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/application.hpp"
#include "engine/testing/text_input.hpp"
#include "engine/widgets/sprite.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "social/global_chat_test_support.hpp"
#include "foundation/tex.hpp"
#include "ui/chat_menu_bar.hpp"
#include "ui/menu_bar.hpp"

namespace {

// Returns the first direct child of the wanted type, or null; deeper nodes are not searched.
template <class Bar>
Bar* barOn(engine::Node& screen) {
    for (auto* child : screen.getChildren())
        if (auto* bar = dynamic_cast<Bar*>(child)) return bar;
    return nullptr;
}

// Counts pieces and not bytes: 100 times the two-byte \xc3\xa9 gives 100 characters in 200 bytes.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

using ChatSendTest = ChatServerTest;

// Puts refused and accepted texts through the same edit box, one after the other.
TEST_F(ChatSendTest, TextsUpTo140CharactersAreSentAndClearTheBox) {
    struct Case {
        std::string text;
        bool sent;
    };
    // The limit is in characters. 100 times \xc3\xa9 is 200 bytes, well over 140, and is still
    // sent, while 141 of them are refused just like 141 plain letters.
    const Case cases[] = {
        {"", false},
        {repeated("a", 141), false},
        {repeated("\xc3\xa9", 141), false},
        {repeated("a", 140), true},
        {repeated("\xc3\xa9", 100), true},
        {"Hi team!", true},
    };
    ASSERT_TRUE(session.connect());
    auto* chat = start(GlobalChat::create(ChatPage::TEAM));
    ASSERT_TRUE(pumpUntilChatRequests(1));
    // Fills the list directly, without a reply, so that it is long enough to be scrolled away from
    // the newest message.
    chat->setMessages(1000, messages(1, 20));
    chat->getMessageList()->setInnerContainerPosition({0, -900});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::size_t before = chatRequests().size();
        engine::EditBox& box = *chat->getEditBox();
        ASSERT_TRUE(box.beginEditing());
        // setText goes past the limit of 100 that typing has, which is how 140 and 141 characters
        // get into the box.
        box.setText(c.text);
        // Hidden by hand, so that a visible spinner further down can only come from sending, and a
        // hidden one shows that a refused text didn't start it.
        chat->getContentLayer()->getChildByTag(GlobalChat::kTagSpinner)->setVisible(false);
        engine::test::pressReturn(box);
        if (!c.sent) {
            // Gives a request that should not exist a few frames to reach the server before the
            // count is compared.
            pumpFrames(3);
            EXPECT_EQ(chatRequests().size(), before);
            EXPECT_EQ(box.getText(), c.text) << "the text stays";
            EXPECT_FALSE(chat->getContentLayer()->getChildByTag(GlobalChat::kTagSpinner)->isVisible());
            continue;
        }
        ASSERT_TRUE(pumpUntilChatRequests(before + 1));
        const auto request = chatRequests().back();
        EXPECT_EQ(request.text, c.text);
        EXPECT_EQ(request.teamId, kTeamId);
        EXPECT_EQ(box.getText(), "");
        EXPECT_TRUE(chat->getContentLayer()->getChildByTag(GlobalChat::kTagSpinner)->isVisible());
        // Sending takes the list back to the newest message. The next line scrolls it away again,
        // so that the following case proves this anew.
        EXPECT_EQ(chat->getMessageList()->getInnerContainerPosition(), engine::Vec2(0, 0));
        chat->getMessageList()->setInnerContainerPosition({0, -900});
    }
}

TEST_F(ChatTest, TheEditBoxTakesAHundredCharactersAndSendsOnTheSendKey) {
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    engine::EditBox& box = *chat->getEditBox();
    EXPECT_EQ(box.getPlaceHolder(), "Type your message here!");
    EXPECT_EQ(box.getReturnType(), engine::EditBox::ReturnType::Send);
    // Types 120 characters of two bytes each. The box keeps the first 100, which are 200 bytes, so
    // its own limit counts characters too.
    engine::test::typeText(box, repeated("\xc3\xa9", 120));
    EXPECT_EQ(box.getText(), repeated("\xc3\xa9", 100));
    // Opening the chat may already have sent a request, so only the increase after the return key
    // is checked.
    const std::size_t before = sentMessages().size();
    engine::test::pressReturn(box);
    EXPECT_EQ(sentMessages().size(), before + 1);
    EXPECT_EQ(sentMessages().back(), "ID_CHAT_MSG");
}

TEST_F(ChatTest, TeamPageWithoutATeamSendsNothingAndLeadsToTheTeamSearch) {
    // Has to happen before the chat is created, so that it opens as the page of a user without a
    // team.
    Global::user.team = {};
    auto* chat = start(GlobalChat::create(ChatPage::TEAM));
    // Two poll periods pass, so this rules out the opening request as well as the repeated ones.
    engine.advance(2 * GlobalChat::kPollSeconds);
    EXPECT_TRUE(sentMessages().empty());
    EXPECT_EQ(labelNamed(chat, "no team"), "JOIN A TEAM AND START CHATTING!");
    EXPECT_FALSE(chat->getContentLayer()->isVisible());
    EXPECT_EQ(chat->getTickerLabel()->getString(), "") << "no ticker";
    // Called directly, first with an empty box and then with a text that passes the length check.
    // The second call shows that the missing team alone is enough to stop a message.
    chat->editBoxReturn(*chat->getEditBox());
    chat->getEditBox()->setText("hello");
    chat->editBoxReturn(*chat->getEditBox());
    EXPECT_TRUE(sentMessages().empty());

    tapOn(*chat->getChildByName("find a team"));
    // The new screen is looked up after one more frame, as the change has to take effect first.
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "TeamSearch");
}

TEST_F(ChatTest, TeamTickerCyclesItsTwoLines) {
    Global::user.team.name = "Hoop Dreams \xc3\xa9";
    auto* chat = start(GlobalChat::create(ChatPage::TEAM));
    engine::Label& ticker = *chat->getTickerLabel();
    EXPECT_FALSE(chat->getCommunityButton()->isVisible());
    // Only plain letters become capitals; the two bytes of the accented letter stay as they were.
    const std::string teamLine = "HOOP DREAMS \xc3\xa9 CHAT PAGE";
    const std::string tipLine = "TIP: TAP ON A MESSAGE TO VIEW A USER'S CARDS";
    struct Moment {
        double at;
        std::string line;
        int minOpacity, maxOpacity;
    };
    // In over 1 s, held 1.5 s, out over 1 s, then the other line; the label starts opaque, so
    // the first line shows at once.
    const Moment moments[] = {
        {0.5, teamLine, 255, 255}, {1.2, teamLine, 255, 255}, {2.4, teamLine, 255, 255}, {3.0, teamLine, 100, 155},
        {4.0, tipLine, 100, 155},  {5.5, tipLine, 255, 255},  {7.5, teamLine, 100, 155}, {11.0, tipLine, 100, 155},
    };
    double now = 0;
    for (const Moment& m : moments) {
        // The moments are absolute times but advance takes a step: from 0.5 to 1.2 it is 0.7 s.
        engine.advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(ticker.getString(), m.line);
        EXPECT_GE(ticker.getOpacity(), m.minOpacity);
        EXPECT_LE(ticker.getOpacity(), m.maxOpacity);
    }
}

TEST_F(ChatTest, GlobalPageShowsTheCommunityLineAndItsButtonOpensTheConfiguredAddress) {
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    EXPECT_EQ(chat->getTickerLabel()->getString(), "JOIN OUR SUPER AWESOME COMMUNITY ON FACEBOOK!!");
    EXPECT_EQ(chat->getTickerLabel()->getPositionX(), 480);
    ASSERT_TRUE(chat->getCommunityButton()->isVisible());
    // The application keeps a list of opened addresses that outlives this screen, so the test
    // looks for one more entry and then at the last.
    const std::size_t before = engine::Application::instance().openedURLs().size();
    tapOn(*chat->getCommunityButton());
    const auto& opened = engine::Application::instance().openedURLs();
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), VANTRY_COMMUNITY_URL);
}

// Checks both tab bars and the empty state on each page.
TEST_F(ChatTest, BarsAndTheEmptyListSayWhichPageThisIs) {
    for (auto [page, welcome] : {std::pair{ChatPage::TEAM, "WELCOME TO TEAM CHAT - START THE CONVERSATION!"},
                                 std::pair{ChatPage::GLOBAL, "WELCOME TO GLOBAL CHAT - START THE CONVERSATION!"}}) {
        auto* chat = start(GlobalChat::create(page));
        EXPECT_TRUE(chat->acceptGlobalMessages());
        EXPECT_EQ(barOn<MenuBar>(*chat)->getPage(), static_cast<int>(MenuBarPage::CHAT));
        EXPECT_EQ(barOn<ChatMenuBar>(*chat)->getPage(), static_cast<int>(page));
        EXPECT_EQ(barOn<ChatMenuBar>(*chat)->getPosition(), engine::Vec2(540, 1869.5f));
        // The spinner runs from the opening until the first reply. An empty reply ends it too,
        // because setMessages hides it before it looks at the list.
        EXPECT_TRUE(chat->getContentLayer()->getChildByTag(GlobalChat::kTagSpinner)->isVisible());
        feed(chatReply({}, page == ChatPage::TEAM ? kTeamId : 0));
        EXPECT_FALSE(chat->getContentLayer()->getChildByTag(GlobalChat::kTagSpinner)->isVisible());
        // The single child is the welcome label; for an empty list no scroll view is made.
        ASSERT_EQ(chat->getMessagesLayer()->getChildren().size(), 1u);
        EXPECT_EQ(dynamic_cast<engine::Label*>(chat->getMessagesLayer()->getChildren()[0])->getString(), welcome);
    }
}

// Names and texts here look like markup and must come out letter for letter. The name's colour
// depends on the sender level alone.
TEST_F(ChatTest, BubblesShowTheirTextsPlainAndNamesInTheColourOfTheirCode) {
    struct Case {
        std::int32_t code;
        engine::Color3B colour;
    };
    // Levels 1 and 2 have colours of their own; 0 and the unlisted 7 both fall back to white.
    const Case cases[] = {{1, {0, 228, 255}}, {2, {255, 47, 96}}, {0, engine::kColorWhite}, {7, engine::kColorWhite}};
    std::vector<ChatMsg> list;
    for (const Case& c : cases) {
        // The id comes from the list's size before the push, so the four messages get 1 to 4.
        ChatMsg m = message(static_cast<std::int32_t>(list.size()) + 1, 30);
        m.senderName = "<b>[img]x.png</b>";
        m.text = "<font color=red>{link}</font>";
        m.senderLevel = c.code;
        list.push_back(m);
    }
    // The last case also plays the user's own, removed message. Its level 7 still gives a white
    // name, so being one's own changes the picture and place but not the name's colour.
    list.back().senderId = kOwnId;
    list.back().text.clear();
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    chat->setMessages(1000, list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Button* b = bubble(*chat, i);
        ASSERT_NE(b, nullptr);
        const bool own = i + 1 == list.size();
        EXPECT_EQ(b->getPictureName(engine::ButtonPicture::Normal), own ? "chat_textbox_self.png" : "chat_textbox.png");
        // The middle is 540, and the shift of 20 goes right for the user's own bubbles and left
        // for the others.
        EXPECT_EQ(b->getPositionX(), own ? 560 : 520);
        // With four messages the tops run 825, 635, 445 and 255, oldest first.
        EXPECT_EQ(b->getPositionY(), 65 + 190 * static_cast<float>(list.size() - i));
        auto* name = dynamic_cast<engine::Label*>(b->getChildByName("name"));
        EXPECT_EQ(name->getString(), "<b>[img]x.png</b>");
        EXPECT_EQ(name->getColor(), cases[i].colour);
        EXPECT_EQ(labelNamed(b, "time"), "A MINUTE AGO");
        auto* text = dynamic_cast<engine::Label*>(b->getChildByName("text"));
        EXPECT_EQ(text->getString(), own ? "[message removed]" : "<font color=red>{link}</font>");
        EXPECT_EQ(text->getColor(), (own ? engine::Color3B{130, 130, 130} : engine::kColorWhite));
    }
}

TEST_F(ChatTest, AvatarsOutsideTheTableTakeTheDefaultAndZeroDrawsNone) {
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    std::vector<ChatMsg> list = messages(1, 4);
    // 0 means no picture and 3 is in the table. 31 and -5 lie outside it on either side, and both
    // must give the default logo.
    const std::int32_t avatars[] = {0, 3, 31, -5};
    for (std::size_t i = 0; i < list.size(); ++i) list[i].avatar = avatars[i];
    chat->setMessages(1000, list);
    // The avatar is the only sprite among a bubble's children, its texts being labels, so the
    // first sprite found is the avatar and none found means that none was drawn.
    auto pictureOf = [&](std::size_t i) -> std::string {
        for (engine::Node* child : bubble(*chat, i)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite->getPictureName();
        return "<none>";
    };
    EXPECT_EQ(pictureOf(0), "<none>");
    EXPECT_EQ(pictureOf(1), "nba_logos/bos.png");
    EXPECT_EQ(pictureOf(2), Tex::getDefaultLogo(Sport::NBA));
    EXPECT_EQ(pictureOf(3), Tex::getDefaultLogo(Sport::NBA));
}

// Feeds the chat invitation results and checks which of them open the dialog, which are ignored
// and which one leaves the screen.
TEST_F(ChatTest, OwnInvitationResultsAreShownAsOnTheTeamOverview) {
    struct Case {
        ErrorCode code;
        std::int32_t userId;
        std::string screen;
        std::string line1, line2;
    };
    // Three codes have a text of their own. ERR_INVALID shows nothing, and neither does ERR_DENIED
    // when the user id is one higher than the player's own. ERR_SUCCESS goes to another screen, so
    // the dialog isn't checked for it.
    const Case cases[] = {
        {ERR_UNAVAILABLE, kOwnId, "GlobalChat", "USER IS NOT ONLINE", "TRY AGAIN LATER"},
        {ERR_NOT_FOUND, kOwnId, "GlobalChat", "NO EVENTS TODAY", "TRY AGAIN LATER"},
        {ERR_DENIED, kOwnId, "GlobalChat", "INVITE NOT ACCEPTED", "USER MAY BE IN A GAME"},
        {ERR_INVALID, kOwnId, "GlobalChat", "", ""},
        {ERR_DENIED, kOwnId + 1, "GlobalChat", "", ""},
        {ERR_SUCCESS, kOwnId, "Preselection", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1 + " " + c.screen);
        // A new chat for each case means that no dialog is left open from the one before.
        auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
        torvinet::packet p;
        ErrorCode code = c.code;
        std::int32_t user = c.userId, value = 0, period = 1;
        std::string name = "friend";
        MatchmakeKey key{5, static_cast<GameStyle>(1), 0};
        Serializer::matchmakeInvite(true, p, code, user, name, value, period, key);
        feed(std::move(p));
        EXPECT_EQ(currentScreenName(), c.screen);
        // After a change of screen the chat pointer is not used again, since the chat is no longer
        // the screen on show.
        if (c.screen != "GlobalChat") continue;
        CustDialogBox& dialog = *chat->getInviteDialog();
        // An empty first line in the table stands for no dialog at all.
        EXPECT_EQ(dialog.isVisible(), !c.line1.empty());
        if (c.line1.empty()) continue;
        EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine1), c.line1);
        EXPECT_EQ(dialogLine(dialog, CustDialogBox::kTagLine2), c.line2);
        EXPECT_EQ(dialog.getMode(), CustDialogBox::kModeOneButton);
        tapOn(*dialogPart(dialog, CustDialogBox::kTagLeftButton));
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace

namespace {

// Feeds every shorter cut of a message reply and of a report reply, on both pages. The chat must
// neither crash, nor leave its screen, nor keep more than its limit.
TEST_F(ChatTest, TruncatedRepliesOfEveryLengthAreReadSafely) {
    for (ChatPage page : {ChatPage::TEAM, ChatPage::GLOBAL}) {
        auto* chat = start(GlobalChat::create(page));
        // Carries the team id of the page under test, so that the longer cuts are not turned away
        // merely for belonging to the other page.
        torvinet::packet whole = chatReply(messages(1, 3), page == ChatPage::TEAM ? kTeamId : 0);
        torvinet::packet report;
        ErrorCode code = ERR_SUCCESS;
        ChatMsg reported = message(1);
        std::int32_t unused = 0;
        Serializer::userReportResp(true, report, code, reported, unused);
        for (const torvinet::packet& full : {whole, report}) {
            // Starts with an empty packet and ends one byte short, so the complete packet itself
            // is never fed.
            for (std::size_t length = 0; length < full.bytes.size(); ++length) {
                torvinet::packet cut = full;
                // Cuts a fresh copy each time, because feed takes the packet over.
                cut.bytes.resize(length);
                feed(std::move(cut));
            }
        }
        // Just an upper limit, since how much of a cut reply is kept is left open here.
        EXPECT_LE(chat->getMessages().size(), GlobalChat::kMaxKeptMessages);
        EXPECT_EQ(currentScreenName(), "GlobalChat");
    }
}

}  // namespace
