/*
 * Drives four kinds of tab bar on a running host screen and checks which screen a tab opens, how
 * the row looks and when a chat notification is stored. Bars come from builder(), are put on
 * screen by host(), tapped through tapTab() and judged by the layer that is current afterwards.
 * The notification tests share the stored kChatNotification flag and the chatCallback in
 * Global::notifMgr, so they turn on which bar holds the callback and which page it is on.
 */
#include "shell/tab_bar.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/menu.hpp"
#include "shell/chat_menu_bar.hpp"
#include "shell/deck_menu_bar.hpp"
#include "shell/menu_bar.hpp"
#include "shell/placeholder_test_support.hpp"
#include "shell/results_menu_bar.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "social/global_chat.hpp"

namespace {

// One bar kind: how to build it on a page, and the screen each of its tabs opens.
struct BarKind {
    // Used in the trace, to tell which bar failed.
    const char* name;
    std::function<TabBar*(int page)> make;
    // Page numbers with screen names. Pages need not start at 0: those of ResultsMenuBar here run
    // from 1 to 3.
    std::vector<std::pair<int, std::string>> opens;
};

// Hides each bar's own page type behind a plain int, so bars of different classes fit in one
// table.
template <class Bar, class Page>
std::function<TabBar*(int)> builder() {
    // The caller must keep the returned bar or add it to a parent before the next frame, which
    // frees a bar without an owner.
    return [](int page) -> TabBar* {
        Bar* bar = Bar::create();
        bar->setPage(static_cast<Page>(page));
        return bar;
    };
}

// A user without a team, so the squad and chat tabs lead to the search and the global chat.
const std::vector<BarKind> kBars{
    {"MenuBar",
     builder<MenuBar, MenuBarPage>(),
     {{0, "ShopScreen"}, {1, "DeckPlayerScreen"}, {2, "MainMenu"}, {3, "TeamSearch"}, {4, "GlobalChat"}}},
    {"DeckMenuBar", builder<DeckMenuBar, DeckMenuBarPage>(), {{0, "DeckPlayerScreen"}, {1, "CatalogScreen"}}},
    {"ChatMenuBar", builder<ChatMenuBar, ChatPage>(), {{0, "GlobalChat"}, {1, "GlobalChat"}}},
    {"ResultsMenuBar",
     builder<ResultsMenuBar, ResultsMenuBarPage>(),
     {{1, "GlobalLeaderboardScreen"}, {2, "TeamLeaderboardScreen"}, {3, "GlobalTournamentLeaderboardScreen"}}},
};

class TabBarTest : public ShellScreenTest {
protected:
    // A bar on a host screen that is current and running. The bar is built first, as a
    // screen's bar is built before the screen it replaces goes.
    template <class Bar = TabBar>
    Bar* host(TabBar* bar) {
        // Holds the bar while start() may step a frame; without it the bar would be freed before
        // addChild.
        const engine::RefPtr<TabBar> kept(bar);
        auto* screen = start(TestScreen::create("host"));
        bar->setPosition(540, 78.5f);
        screen->addChild(bar);
        // Unchecked, so the caller must name the class it built.
        return static_cast<Bar*>(bar);
    }

    // Relies on the bar's first child being the menu and on each item carrying its page number as
    // tag.
    static engine::Node& tabOf(TabBar& bar, int page) {
        auto* menu = bar.getChildren().at(0);
        auto* item = menu->getChildByTag(page);
        EXPECT_NE(item, nullptr) << "no tab for page " << page;
        return *item;
    }

    void tapTab(TabBar& bar, int page) { tapOn(tabOf(bar, page)); }

    // Chat message notification (52, type 3) through the session's dispatch.
    void notifyChat() {
        Notification chat{NotificationType::CHAT, 0};
        torvinet::packet packet;
        Serializer::notification(true, packet, chat);
        // Back to the start, so that the dispatch reads the packet from its first byte.
        packet.readPos = 0;
        ASSERT_TRUE(Global::notifMgr.processNetwork(packet));
    }

    // The flag as stored, which can differ from what a bar already on screen shows.
    static bool storedBadge() { return Setting::get(Setting::kChatNotification); }
    static engine::Node* badgeOf(MenuBar& bar) { return bar.findByName("chat badge"); }
};

// Tries every pair of current and tapped page in the table: 25 for MenuBar, 4 each for the deck
// and chat bars and 9 for the results bar, 42 in all.
TEST_F(TabBarTest, EachTabOfEachBarOpensItsScreenAndTheCurrentTabDoesNothing) {
    for (const BarKind& kind : kBars) {
        for (const auto& [current, ignored] : kind.opens) {
            for (const auto& [tapped, expected] : kind.opens) {
                SCOPED_TRACE(std::string(kind.name) + " on page " + std::to_string(current) + ", tab " +
                             std::to_string(tapped));
                // A new bar for each pair, because a tap on another tab replaces the host screen.
                TabBar* bar = host(kind.make(current));
                NetworkedLayer* before = Global::getNetworkedLayer();
                tapTab(*bar, tapped);
                if (tapped == current) {
                    // The same pointer, not just the same kind of screen, shows that nothing was
                    // reopened.
                    EXPECT_EQ(Global::getNetworkedLayer(), before);
                } else {
                    EXPECT_EQ(currentScreenName(), expected);
                }
                // Lets a replacement finish before the next host is put up.
                engine.stepFrames(1);
            }
        }
    }
}

// Both chat tabs open the same screen class, so the table test cannot tell them apart; this one
// compares the page.
TEST_F(TabBarTest, ChatTabsOpenTheChatOnTheirOwnPage) {
    // A team id other than 0, so that the team page has a team behind it.
    Global::user.team.id = 12;
    for (ChatPage page : {ChatPage::TEAM, ChatPage::GLOBAL}) {
        ChatPage other = page == ChatPage::TEAM ? ChatPage::GLOBAL : ChatPage::TEAM;
        // Starts on the other page, since a tap on the current tab does nothing.
        TabBar* bar = host(builder<ChatMenuBar, ChatPage>()(static_cast<int>(other)));
        tapTab(*bar, static_cast<int>(page));
        auto* chat = dynamic_cast<GlobalChat*>(Global::getNetworkedLayer());
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->getPage(), page);
        engine.stepFrames(1);
    }
}

// Team id 0 means no team: squad then leads to the search and chat to the global page. With id 77
// they lead to the team's overview and its own chat.
TEST_F(TabBarTest, SquadAndChatTabsFollowTheUsersTeam) {
    struct Case {
        std::int32_t teamId;
        const char* squadScreen;
        ChatPage chatPage;
    };
    for (const Case& c : {Case{0, "TeamSearch", ChatPage::GLOBAL}, Case{77, "TeamOverview", ChatPage::TEAM}}) {
        SCOPED_TRACE(c.teamId);
        Global::user.team.id = c.teamId;
        // On the home page, 2, so neither tapped tab, 3 or 4, is the current one.
        auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
        tapTab(*bar, 3);
        EXPECT_EQ(currentScreenName(), c.squadScreen);
        engine.stepFrames(1);

        // The first tap replaced the host, so the chat tab needs a new bar.
        bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
        tapTab(*bar, 4);
        auto* chat = dynamic_cast<GlobalChat*>(Global::getNetworkedLayer());
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->getPage(), c.chatPage);
        engine.stepFrames(1);
    }
}

// Tab i of the five sits at (i - 2) * 216: tab 0 at -432, tab 2 at 0 and tab 4 at 432. Only the
// current tab, 1, has the pressed picture, and the badge exists but is hidden.
TEST_F(TabBarTest, RowShowsTheCurrentTabPressedAndCentresOnTheBar) {
    auto* bar = MenuBar::create();
    bar->setPage(MenuBarPage::DECK);
    EXPECT_EQ(bar->getPage(), 1);
    EXPECT_EQ(engine::test::dumpTree(bar->getChildren().at(0)),
              "Menu (0,0)\n"
              "  MenuItemImage #0 (-432,0) [bottom_menu_store.png]\n"
              "  MenuItemImage #1 (-216,0) [bottom_menu_deck_pressed.png]\n"
              "  MenuItemImage #2 (0,0) [bottom_menu_home.png]\n"
              "  MenuItemImage #3 (216,0) [bottom_menu_squad.png]\n"
              "  MenuItemImage #4 (432,0) [bottom_menu_chat.png]\n"
              "    Sprite \"chat badge\" (162,117.75) hidden [bottom_menu_chat_notification.png]\n");
}

TEST_F(TabBarTest, LeaderboardBarOnPageNoneShowsNoTabPressed) {
    auto* bar = ResultsMenuBar::create();
    bar->setPage(ResultsMenuBarPage::NONE);
    const std::string dump = engine::test::dumpTree(bar);
    EXPECT_EQ(dump.find("_pressed"), std::string::npos) << dump;
    // Makes sure the tabs are there at all; an empty dump would pass the check above.
    EXPECT_NE(dump.find("leaderboard_tb_tournament.png"), std::string::npos) << dump;
}

TEST_F(TabBarTest, BadgeShowsExactlyWhenTheFlagIsStored) {
    for (bool stored : {false, true}) {
        // Stored before the bar is built, because a bar already shown does not follow the flag.
        Setting::set(Setting::kChatNotification, stored);
        auto* bar = MenuBar::create();
        bar->setPage(MenuBarPage::HOME);
        ASSERT_NE(badgeOf(*bar), nullptr);
        EXPECT_EQ(badgeOf(*bar)->isVisible(), stored);
    }
}

// A chat message is worth a badge on the store and home pages, but not on the chat page, where the
// user is already looking at the chat.
TEST_F(TabBarTest, ChatNotificationIsStoredUnlessTheBarShowsTheChat) {
    for (MenuBarPage page : {MenuBarPage::STORE, MenuBarPage::HOME, MenuBarPage::CHAT}) {
        SCOPED_TRACE(static_cast<int>(page));
        // Cleared on each round, so a flag stored for the previous page cannot count for this one.
        Setting::set(Setting::kChatNotification, false);
        auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(static_cast<int>(page)));
        notifyChat();
        EXPECT_EQ(storedBadge(), page != MenuBarPage::CHAT);
        EXPECT_FALSE(badgeOf(*bar)->isVisible()) << "a bar already shown keeps its badge as it was";
        engine.stepFrames(1);
    }
}

TEST_F(TabBarTest, ChatScreenReachedFromTheBarIgnoresNotificationsAndTheNextBarShowsNoBadge) {
    // Starts with a badge showing, so the tap has something to clear.
    Setting::set(Setting::kChatNotification, true);
    auto* home = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    ASSERT_TRUE(badgeOf(*home)->isVisible());

    tapTab(*home, 4);
    // Checked before the next frame: the tap itself clears both the badge and the stored flag.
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

// Both bars register with the same manager, so the older one's end must not clear the callback the
// newer one has set.
TEST_F(TabBarTest, NewerBarKeepsTheCallbackWhenTheOlderOneGoes) {
    host(builder<MenuBar, MenuBarPage>()(2));
    // As a screen does: its bar is built before the old screen goes.
    auto* next = TestScreen::create("next");
    auto* newer = MenuBar::create();
    newer->setPage(MenuBarPage::STORE);
    next->addChild(newer);
    Global::replaceScene(next);
    // Gives the old screen and its bar time to go before the message arrives.
    engine.stepFrames(2);

    notifyChat();
    // The store page stores the flag, so a true value proves that the newer bar's callback ran.
    EXPECT_TRUE(storedBadge());
}

// Covers three ways for a bar to go: removed from its parent, never added to one, and told by
// deinit while still on screen.
TEST_F(TabBarTest, NotificationAfterTheBarLeftChangesNothing) {
    auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    bar->removeFromParent();
    engine.stepFrames(1);
    notifyChat();
    EXPECT_FALSE(storedBadge());

    // A bar that never reached a scene is freed with the frame.
    MenuBar::create();
    // Nothing owns this bar, so the frame's end destroys it.
    engine.stepFrames(1);
    notifyChat();
    EXPECT_FALSE(storedBadge());

    // A screen whose deinit tells its bar.
    auto* kept = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    kept->deinit();
    notifyChat();
    EXPECT_FALSE(storedBadge());
    // Stronger than the flag: nothing is registered any more, even though the bar still exists.
    EXPECT_FALSE(Global::notifMgr.chatCallback);
}

// Here nobody calls deinit on the bar; replacing its screen alone must clear the callback.
TEST_F(TabBarTest, ReplacedScreenTakesItsBarsCallbackWithIt) {
    host(builder<MenuBar, MenuBarPage>()(2));
    Global::replaceScene(TestScreen::create("no bar"));
    engine.stepFrames(2);
    notifyChat();
    EXPECT_FALSE(storedBadge());
    EXPECT_FALSE(Global::notifMgr.chatCallback);
}

}  // namespace
