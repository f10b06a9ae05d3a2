/*
 * Taps tabs on a hosted bar with the game's routes in place and checks which screen comes up and,
 * for the chat, on which page. Each pass hosts a fresh bar, taps it, inspects the current layer
 * and steps a frame before the next pass. The last test follows the chat badge from the home bar
 * into the chat screen and on to a newly created bar.
 */
#include <gtest/gtest.h>

#include "game/game_test_support.hpp"
#include "social/global_chat.hpp"
#include "ui/tab_bar_test_support.hpp"

namespace {

using TabBarRoutesTest = WithGameRoutes<TabBarTest>;

TEST_F(TabBarRoutesTest, ChatTabsOpenTheChatOnTheirOwnPage) {
    Global::user.team.id = 12;
    for (ChatPage page : {ChatPage::TEAM, ChatPage::GLOBAL}) {
        // The bar starts on the opposite page, so the tap has to change the page: TEAM is tapped
        // from GLOBAL.
        ChatPage other = page == ChatPage::TEAM ? ChatPage::GLOBAL : ChatPage::TEAM;
        TabBar* bar = host(builder<ChatMenuBar, ChatPage>()(static_cast<int>(other)));
        tapTab(*bar, static_cast<int>(page));
        auto* chat = dynamic_cast<GlobalChat*>(Global::getNetworkedLayer());
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->getPage(), page);
        engine.stepFrames(1);
    }
}

TEST_F(TabBarRoutesTest, SquadAndChatTabsFollowTheUsersTeam) {
    struct Case {
        std::int32_t teamId;
        const char* squadScreen;
        ChatPage chatPage;
    };
    // With team id 0, tab 3 leads to TeamSearch and tab 4 to the GLOBAL page; with 77, to
    // TeamOverview and TEAM.
    for (const Case& c : {Case{0, "TeamSearch", ChatPage::GLOBAL}, Case{77, "TeamOverview", ChatPage::TEAM}}) {
        SCOPED_TRACE(c.teamId);
        Global::user.team.id = c.teamId;
        auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
        tapTab(*bar, 3);
        EXPECT_EQ(currentScreenName(), c.squadScreen);
        engine.stepFrames(1);

        bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
        tapTab(*bar, 4);
        auto* chat = dynamic_cast<GlobalChat*>(Global::getNetworkedLayer());
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->getPage(), c.chatPage);
        engine.stepFrames(1);
    }
}

TEST_F(TabBarRoutesTest, ChatScreenReachedFromTheBarIgnoresNotificationsAndTheNextBarShowsNoBadge) {
    Setting::set(Setting::kChatNotification, true);
    auto* home = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    // The badge must show here, or finding it hidden later would prove nothing.
    ASSERT_TRUE(badgeOf(*home)->isVisible());

    tapTab(*home, 4);
    EXPECT_FALSE(badgeOf(*home)->isVisible());
    EXPECT_FALSE(storedBadge());
    engine.stepFrames(2);
    ASSERT_EQ(currentScreenName(), "GlobalChat");
    notifyChat();
    EXPECT_FALSE(storedBadge()) << "the chat screen's own bar is on the chat page";

    auto* next = MenuBar::create();
    next->setPage(MenuBarPage::HOME);
    EXPECT_FALSE(badgeOf(*next)->isVisible());
}

}  // namespace
