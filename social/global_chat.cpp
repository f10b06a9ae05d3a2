/*
 * Builds the chat screen for one page: the placeholder first, then the two bars, then a single
 * request for messages. A player without a team gets a note on the team page instead, and no
 * request is sent.
 */
#include "social/global_chat.hpp"

#include <cstdint>
#include <string>

#include "protocol/serializer_messages_social.hpp"
#include "ui/chat_menu_bar.hpp"
#include "ui/menu_bar.hpp"

namespace {

constexpr float kBottomBarY = 78.5f;
constexpr float kTopBarInset = 50.5f;

}  // namespace

GlobalChat* GlobalChat::create(ChatPage page) { return createScreen<GlobalChat>(page); }

bool GlobalChat::init(ChatPage shown) {
    if (!setUpPlaceholder("GlobalChat", Invites::Offered)) return false;
    // Must be stored before addBars, which passes it to the tabs.
    page = shown;
    addBars();
    const std::int32_t ownTeam = Global::me()->team.id;
    if (page == ChatPage::TEAM && ownTeam == 0) {
        showNote("JOIN A TEAM AND START CHATTING!");
        // Still a success: the bars and the note make up the screen.
        return true;
    }
    std::string poll;
    std::uint32_t lastMessageId = 0;
    // The own team's id goes out only for the team page; any other page sends 0.
    std::int32_t teamId = page == ChatPage::TEAM ? ownTeam : 0;
    torvinet::packet request;
    Serializer::chatMsgReq(true, request, poll, lastMessageId, teamId);
    Global::send(request);
    return true;
}

void GlobalChat::addBars() {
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
