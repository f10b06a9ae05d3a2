/*
 * Connects route entries to the functions that build the shell's screens, so code holding only the
 * routes can open them.
 */
#include "shell/shell_routes.hpp"

#include <string>

#include "foundation/log.hpp"
#include "shell/credits.hpp"
#include "shell/error_screen.hpp"
#include "shell/link_devices.hpp"
#include "shell/main_menu.hpp"

namespace {

NetworkedLayer* homeScreen(const HomeOpening& opening) {
    MainMenu* home = MainMenu::create();
    if (!home) return nullptr;
    // Rewards are shown before the rank levels when an opening asks for both.
    if (opening.collected) home->showRewards(*opening.collected);
    if (opening.showRankLevels) home->showUserRankLevels();
    return home;
}

// An unknown title still yields a screen: the miss is logged and the title becomes the text.
NetworkedLayer* errorScreen(std::string_view title, ErrorButton button) {
    if (const ErrorText* text = ErrorTexts::withTitle(title)) return ErrorScreen::create(*text, button);
    gameLog().error("No error text titled \"{}\"", title);
    return ErrorScreen::create(ErrorText{{std::string(title)}}, button);
}

}  // namespace

void registerShellRoutes(ScreenRoutes& routes) {
    routes.home.registerScreen(homeScreen);
    routes.errorScreen.registerScreen(errorScreen);
    routes.linkDevices.registerScreen(&LinkDevices::create);
    routes.credits.registerScreen(&Credits::create);
}
