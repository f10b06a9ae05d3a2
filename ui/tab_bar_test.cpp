/*
 * Checks the tab bars in two respects: where taps lead and how the row looks, and how the chat
 * notification callback follows the life of a bar. Bars are built by the fixture's builders,
 * hosted on a running screen and tapped or notified from there. The stored chat flag is the state
 * the notification tests observe, and the badge is checked against it.
 */
#include "ui/tab_bar.hpp"

#include <gtest/gtest.h>

#include "ui/tab_bar_test_support.hpp"

namespace {

// Tries every ordered pair of current and tapped tab: 25 for the main bar, 4 each for the deck and
// chat bars and 9 for the leaderboards, 42 in all.
TEST_F(TabBarTest, EachTabOfEachBarOpensItsScreenAndTheCurrentTabDoesNothing) {
    for (const BarKind& kind : kBars) {
        for (const auto& [current, ignored] : kind.opens) {
            for (const auto& [tapped, expected] : kind.opens) {
                SCOPED_TRACE(std::string(kind.name) + " on page " + std::to_string(current) + ", tab " +
                             std::to_string(tapped));
                // A fresh host for each pair, because the previous tap may have replaced the
                // screen.
                TabBar* bar = host(kind.make(current));
                NetworkedLayer* before = Global::getNetworkedLayer();
                tapTab(*bar, tapped);
                if (tapped == current) {
                    // Compares the layer itself, not its name, so reopening the same kind of
                    // screen would fail too.
                    EXPECT_EQ(Global::getNetworkedLayer(), before);
                } else {
                    EXPECT_EQ(currentScreenName(), expected);
                }
                engine.stepFrames(1);
            }
        }
    }
}

// Five tabs 216 apart without padding, centred on 0, put the first at -2 * 216 = -432 and the last
// at 432.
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

// The leaderboard tabs carry pages 1 to 3, and NONE must match none of them. The second check
// makes sure the row was built at all, as an empty dump would also lack a pressed picture.
TEST_F(TabBarTest, LeaderboardBarOnPageNoneShowsNoTabPressed) {
    auto* bar = ResultsMenuBar::create();
    bar->setPage(ResultsMenuBarPage::NONE);
    const std::string dump = engine::test::dumpTree(bar);
    EXPECT_EQ(dump.find("_pressed"), std::string::npos) << dump;
    EXPECT_NE(dump.find("leaderboard_tb_tournament.png"), std::string::npos) << dump;
}

TEST_F(TabBarTest, BadgeShowsExactlyWhenTheFlagIsStored) {
    for (bool stored : {false, true}) {
        // Stored before the bar is built, as building it is what reads the flag.
        Setting::set(Setting::kChatNotification, stored);
        auto* bar = MenuBar::create();
        bar->setPage(MenuBarPage::HOME);
        ASSERT_NE(badgeOf(*bar), nullptr);
        EXPECT_EQ(badgeOf(*bar)->isVisible(), stored);
    }
}

TEST_F(TabBarTest, ChatNotificationIsStoredUnlessTheBarShowsTheChat) {
    for (MenuBarPage page : {MenuBarPage::STORE, MenuBarPage::HOME, MenuBarPage::CHAT}) {
        SCOPED_TRACE(static_cast<int>(page));
        // Cleared each round, or the flag stored for the store page would carry over to the next
        // pages.
        Setting::set(Setting::kChatNotification, false);
        auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(static_cast<int>(page)));
        notifyChat();
        EXPECT_EQ(storedBadge(), page != MenuBarPage::CHAT);
        EXPECT_FALSE(badgeOf(*bar)->isVisible()) << "a bar already shown keeps its badge as it was";
        engine.stepFrames(1);
    }
}

// Registering comes before the older bar's cleanup here, so that cleanup must not clear a callback
// which now belongs to the newer bar.
TEST_F(TabBarTest, NewerBarKeepsTheCallbackWhenTheOlderOneGoes) {
    host(builder<MenuBar, MenuBarPage>()(2));
    // As a screen does: its bar is built before the old screen goes.
    auto* next = TestScreen::create("next");
    auto* newer = MenuBar::create();
    newer->setPage(MenuBarPage::STORE);
    next->addChild(newer);
    Global::replaceScene(next);
    // Lets the replaced screen and its bar go before the notification arrives.
    engine.stepFrames(2);

    notifyChat();
    EXPECT_TRUE(storedBadge());
}

// Three ways for a bar to end: removed from its screen, never added to one, and told to deinit
// while still attached. After each, a notification must leave the flag unset.
TEST_F(TabBarTest, NotificationAfterTheBarLeftChangesNothing) {
    auto* bar = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    bar->removeFromParent();
    engine.stepFrames(1);
    notifyChat();
    EXPECT_FALSE(storedBadge());

    // A bar that never reached a scene is freed with the frame.
    MenuBar::create();
    engine.stepFrames(1);
    notifyChat();
    EXPECT_FALSE(storedBadge());

    // A screen whose deinit tells its bar.
    auto* kept = host<MenuBar>(builder<MenuBar, MenuBarPage>()(2));
    kept->deinit();
    notifyChat();
    EXPECT_FALSE(storedBadge());
    EXPECT_FALSE(Global::notifMgr.chatCallback);
}

// Here no newer bar takes over, so the callback must end up empty rather than point at a freed
// bar.
TEST_F(TabBarTest, ReplacedScreenTakesItsBarsCallbackWithIt) {
    host(builder<MenuBar, MenuBarPage>()(2));
    Global::replaceScene(TestScreen::create("no bar"));
    engine.stepFrames(2);
    notifyChat();
    EXPECT_FALSE(storedBadge());
    EXPECT_FALSE(Global::notifMgr.chatCallback);
}

}  // namespace
