// Pictures of the chat for a look: both pages with messages, the no-team page, an open menu.
#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "social/global_chat_test_support.hpp"

namespace {

class ChatGalleryTest : public ChatTest {
protected:
    // Indexes 0 and 1 stay plain and the rest bring one case apiece: 2 is the user's own, 3 and 5
    // have sender levels 1 and 2, 4 has an empty text and is drawn as removed, 6 has to wrap, and
    // 7 has avatar 0 and so no picture.
    std::vector<ChatMsg> conversation() {
        std::vector<ChatMsg> list = messages(1, 8);
        list[2].senderId = kOwnId;
        list[2].senderName = "me";
        list[3].senderLevel = 1;
        list[3].senderName = "moderator";
        list[4].text.clear();
        list[5].senderLevel = 2;
        list[6].text = "A longer message that goes on and on so that it has to wrap over more than one line of its box";
        list[7].avatar = 0;
        return list;
    }
    // Steps a frame first, so that the picture holds what the test has just changed.
    void save(const char* name) {
        engine.stepFrames(1);
        EXPECT_TRUE(engine::saveScreenshot(std::string(VANTRY_GALLERY_DIR "/") + name, {0.5f}));
    }
};

TEST_F(ChatGalleryTest, BothPagesWithMessages) {
    for (auto [page, name] :
         {std::pair{ChatPage::TEAM, "chat_team.png"}, std::pair{ChatPage::GLOBAL, "chat_global.png"}}) {
        auto* chat = start(GlobalChat::create(page));
        feed(chatReply(conversation(), page == ChatPage::TEAM ? kTeamId : 0));
        // At 1.5 s the team ticker is at full opacity and the first poll, due at 5 s, is still
        // ahead.
        engine.advance(1.5);
        save(name);
        ASSERT_NE(chat->getMessageList(), nullptr);
    }
}

TEST_F(ChatGalleryTest, TeamPageWithoutATeam) {
    Global::user.team = {};
    start(GlobalChat::create(ChatPage::TEAM));
    save("chat_no_team.png");
}

TEST_F(ChatGalleryTest, OpenMenuOfAModerator) {
    // Level 2 is the lowest that shows both the delete and the mute button.
    Global::user.moderatorLevel = 2;
    auto* chat = start(GlobalChat::create(ChatPage::GLOBAL));
    feed(chatReply(conversation(), 0));
    tapOn(*bubble(*chat, 6));
    ASSERT_NE(menu(*chat), nullptr);
    save("chat_menu.png");
}

}  // namespace
