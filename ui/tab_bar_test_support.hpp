#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/menu.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "ui/chat_menu_bar.hpp"
#include "ui/deck_menu_bar.hpp"
#include "ui/menu_bar.hpp"
#include "ui/results_menu_bar.hpp"
#include "ui/screen_test_support.hpp"
#include "ui/tab_bar.hpp"

// One bar kind: how to build it on a page, and the screen each of its tabs opens.
struct BarKind {
    const char* name;
    std::function<TabBar*(int page)> make;
    std::vector<std::pair<int, std::string>> opens;
};

template <class Bar, class Page>
std::function<TabBar*(int)> builder() {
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

class TabBarTest : public ScreenTest {
protected:
    // A bar on a host screen that is current and running. The bar is built first, as a
    // screen's bar is built before the screen it replaces goes.
    template <class Bar = TabBar>
    Bar* host(TabBar* bar) {
        const engine::RefPtr<TabBar> kept(bar);
        auto* screen = start(TestScreen::create("host"));
        bar->setPosition(540, 78.5f);
        screen->addChild(bar);
        return static_cast<Bar*>(bar);
    }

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
        packet.readPos = 0;
        ASSERT_TRUE(Global::notifMgr.processNetwork(packet));
    }

    static bool storedBadge() { return Setting::get(Setting::kChatNotification); }
    static engine::Node* badgeOf(MenuBar& bar) { return bar.findByName("chat badge"); }
};
