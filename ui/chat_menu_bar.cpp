/*
 * Lists the chat screen's two tabs, each pairing a page with a button and a function that opens
 * it.
 */
#include "ui/chat_menu_bar.hpp"

#include "client/global.hpp"

namespace {

template <ChatPage page>
void openChat() {
    Global::routes.chat.open(page);
}

}  // namespace

const std::array<TabBar::Tab, 2> ChatMenuBar::kTabs{{
    tab(ChatPage::TEAM, "chat_team_button", &openChat<ChatPage::TEAM>),
    tab(ChatPage::GLOBAL, "chat_global_button", &openChat<ChatPage::GLOBAL>),
}};
