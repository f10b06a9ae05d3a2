#pragma once

#include "client/route_arguments.hpp"
#include "ui/placeholder_screen.hpp"

// The team or global chat, for now a placeholder with the chat screen's two tab bars and its
// first request for messages (61); the team page of a user without a team asks nothing.
class GlobalChat : public PlaceholderScreen {
public:
    static GlobalChat* create(ChatPage page);

    using NetworkedLayer::init;
    bool init(ChatPage shown);

    ChatPage getPage() const { return page; }

private:
    void addBars();

    ChatPage page = ChatPage::TEAM;
};
