/*
 * Ties each chat page to its button and to a function that opens the global chat on that page.
 */
#include "shell/chat_menu_bar.hpp"

#include "social/global_chat.hpp"

namespace {

// The page is a template argument, so each tab gets its own function that needs no arguments.
template <ChatPage page>
NetworkedLayer* openChat() {
    return GlobalChat::create(page);
}

}  // namespace

const std::array<TabBar::Tab, 2> ChatMenuBar::kTabs{{
    tab(ChatPage::TEAM, "chat_team_button", &openChat<ChatPage::TEAM>),
    tab(ChatPage::GLOBAL, "chat_global_button", &openChat<ChatPage::GLOBAL>),
}};
