/*
 * Leaves the collection by replacing the running scene with a newly created main menu.
 */
#include "collection/collection_exits.hpp"

#include "client/global.hpp"
#include "shell/main_menu.hpp"

namespace collection_exits {

void openHomeScreen() { Global::replaceScene(MainMenu::create()); }

}  // namespace collection_exits
