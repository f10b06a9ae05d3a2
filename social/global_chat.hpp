#pragma once

#include <cstdint>
#include <string>

#include "protocol/serializer_messages_social.hpp"
#include "shell/chat_menu_bar.hpp"
#include "shell/menu_bar.hpp"
#include "shell/placeholder_screen.hpp"

// The team or global chat, for now a placeholder with the chat screen's two tab bars and its
// first request for messages (61); the team page of a user without a team asks nothing.
class GlobalChat : public PlaceholderScreen {
public:
    static GlobalChat* create(ChatPage page) { return createScreen<GlobalChat>(page); }

    using NetworkedLayer::init;
    bool init(ChatPage shown) {
        if (!setUpPlaceholder("GlobalChat", Invites::Offered)) return false;
        page = shown;
        addBars();
        const std::int32_t ownTeam = Global::me()->team.id;
        if (page == ChatPage::TEAM && ownTeam == 0) {
            showNote("JOIN A TEAM AND START CHATTING!");
            return true;
        }
        std::string poll;
        std::uint32_t lastMessageId = 0;
        std::int32_t teamId = page == ChatPage::TEAM ? ownTeam : 0;
        torvinet::packet request;
        Serializer::chatMsgReq(true, request, poll, lastMessageId, teamId);
        Global::send(request);
        return true;
    }

    ChatPage getPage() const { return page; }

private:
    void addBars() {
        if (auto* bottom = MenuBar::create()) {
            bottom->setPage(MenuBarPage::CHAT);
            bottom->setPosition(visibleSize.width / 2, kBottomBarY);
            addChild(bottom);
        }
        if (auto* tabs = ChatMenuBar::create()) {
            tabs->setPage(page);
            tabs->setPosition(visibleSize.width / 2, visibleSize.height - kTopBarInset);
            addChild(tabs, 1);
        }
    }

    static constexpr float kBottomBarY = 78.5f;
    static constexpr float kTopBarInset = 50.5f;

    ChatPage page = ChatPage::TEAM;
};
