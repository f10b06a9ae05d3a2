/*
 * Fills the tab table with handlers that open routes held in Global, and links a bar to the single
 * chat callback in Global::notifMgr. When that callback runs while the bar is on another page, it
 * sets a stored flag. The badge reads the flag once, as the tabs are added, and onLeaving clears
 * both for the chat tab. The callback holds a raw bar pointer, so init installs it and deinit,
 * cleanup and the destructor each release it.
 */
#include "ui/menu_bar.hpp"

#include "client/global.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/setting.hpp"

namespace {

bool hasTeam() { return Global::me()->team.id != 0; }

void openShop() { Global::routes.shop.open(ShopOpening::AT_TOP); }
void openDeck() { Global::routes.deck.open(); }
void openHome() { Global::routes.home.open({}); }

void openSquad() {
    if (hasTeam())
        Global::routes.teamOverview.open();
    else
        Global::routes.teamSearch.open();
}

void openChat() { Global::routes.chat.open(hasTeam() ? ChatPage::TEAM : ChatPage::GLOBAL); }

// The callback's own type tells which bar installed it.
struct ChatBadgeAction {
    // Not owned. The bar must drop the callback before it is freed, or the next message would read
    // a dead pointer.
    const MenuBar* bar;
    void operator()() const {
        if (bar->getPage() != static_cast<std::int32_t>(MenuBarPage::CHAT)) Setting::set(Setting::kChatNotification, true);
    }
};

}  // namespace

const std::array<TabBar::Tab, 5> MenuBar::kTabs{{
    tab(MenuBarPage::STORE, "bottom_menu_store", &openShop),
    tab(MenuBarPage::DECK, "bottom_menu_deck", &openDeck),
    tab(MenuBarPage::HOME, "bottom_menu_home", &openHome),
    tab(MenuBarPage::SQUAD, "bottom_menu_squad", &openSquad),
    tab(MenuBarPage::CHAT, "bottom_menu_chat", &openChat),
}};

bool MenuBar::init() {
    // The base goes first, so a bar whose base fails to initialise installs no callback.
    if (!TabBar::init()) return false;
    Global::notifMgr.chatCallback = ChatBadgeAction{this};
    return true;
}

void MenuBar::deinit() {
    // target gives null when the callback is empty or of another type, so repeated calls do
    // nothing. The bar comparison matters when bar B is initialised before bar A goes: A finds B's
    // pointer and leaves it installed.
    const auto* installed = Global::notifMgr.chatCallback.target<ChatBadgeAction>();
    if (installed && installed->bar == this) Global::notifMgr.chatCallback = nullptr;
}

// A bar can leave without its screen's deinit (a failed or abandoned screen), so it also
// lets go of the callback as it leaves the scene and as it is freed.
void MenuBar::cleanup() {
    deinit();
    TabBar::cleanup();
}

MenuBar::~MenuBar() { deinit(); }

void MenuBar::onTabsAdded(engine::Menu& menu) {
    auto* chatTab = menu.getChildByTag(static_cast<int>(MenuBarPage::CHAT));
    if (!chatTab) return;
    chatBadge = engine::Sprite::create("bottom_menu_chat_notification.png");
    if (!chatBadge) return;
    chatBadge->setName("chat badge");
    const engine::Size& size = chatTab->getContentSize();
    // On a tab of 200 by 100 the badge sits at (150, 75).
    chatBadge->setPosition(0.75f * size.width, 0.75f * size.height);
    chatBadge->setVisible(Setting::get(Setting::kChatNotification));
    chatTab->addChild(chatBadge);
}

void MenuBar::onLeaving(const Tab& tab) {
    if (tab.page != static_cast<std::int32_t>(MenuBarPage::CHAT)) return;
    if (chatBadge) chatBadge->setVisible(false);
    Setting::set(Setting::kChatNotification, false);
}
