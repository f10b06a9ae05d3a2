/*
 * Opens each screen by creating it anew and passing the result straight to Global::replaceScene.
 * The result is not checked here, so a failed create is left to that call.
 */
#include "contest/contest_exits.hpp"

#include "client/global.hpp"
#include "collection/shop_screen.hpp"
#include "shell/main_menu.hpp"
#include "social/global_chat.hpp"
#include "contest/contest_stand_ins.hpp"

namespace contest_exits {

void openHome() { Global::replaceScene(MainMenu::create()); }
void openShop() { Global::replaceScene(ShopScreen::create()); }
void openTeamChat() { Global::replaceScene(GlobalChat::create(ChatPage::TEAM)); }
void openTournamentDetails(const MatchmakeKey& key) { Global::replaceScene(TournamentDetails::create(key)); }

}  // namespace contest_exits
