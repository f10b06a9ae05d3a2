/*
 * Gives the lower layers the functions and settings they use without including the shell:
 * wireApplication stores screen creators, the invite dialog and the platform calls, and useServer
 * stores the connection settings. The functions in the unnamed namespace are reached later through
 * the hooks.
 */
#include "shell/app_wiring.hpp"

#include <limits>

#include "client/global.hpp"
#include "client/network.hpp"
#include "contest/preselection.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "platform/credential_storage.hpp"
#include "platform/platform_helper.hpp"
#include "shell/cust_dialog_box.hpp"
#include "shell/error_screen.hpp"
#include "shell/link_devices.hpp"
#include "shell/main_menu.hpp"

namespace {

constexpr const char* kInviteDialogName = "INVITE";

NetworkedLayer* errorScreen(std::string_view title, ErrorButton button) {
    // An unknown title is logged and then becomes the text of the screen itself, so the user still
    // sees what was reported.
    if (const ErrorText* text = ErrorTexts::withTitle(title)) return ErrorScreen::create(*text, button);
    gameLog().error("No error text titled \"{}\"", title);
    return ErrorScreen::create(ErrorText{{std::string(title)}}, button);
}

CustDialogBox* inviteDialogOn(NetworkedLayer& screen) {
    // The name ties one dialog to each screen, so a second invite reuses the first one's box. A
    // child of that name but another type is passed over.
    if (auto* found = dynamic_cast<CustDialogBox*>(screen.getChildByName(kInviteDialogName))) return found;
    CustDialogBox* dialog = CustDialogBox::create();
    if (!dialog) return nullptr;
    // The highest z-order keeps the dialog above the screen's other children.
    screen.addChild(dialog, std::numeric_limits<int>::max(), kInviteDialogName);
    return dialog;
}

void offerInvite(NetworkedLayer& screen, const InvitePrompt& prompt) {
    CustDialogBox* dialog = inviteDialogOn(screen);
    if (!dialog) {
        gameLog().error("No dialog box to offer the invite in");
        return;
    }
    // A prompt that is not to be shown returns before any text or callback changes, though the
    // dialog has been created by then.
    if (!prompt.show) return;
    dialog->setDialogBox(prompt.line1, prompt.line2, prompt.leftCaption, prompt.rightCaption, prompt.mode);
    // The callback runs after this function has returned, so it copies onLeft instead of holding
    // the prompt reference. An empty onLeft just closes the dialog.
    dialog->firstCallback = [dialog, onLeft = prompt.onLeft] {
        if (onLeft) onLeft();
        dialog->setVisible(false);
    };
    // The right button gets onRight as it is, with no hiding added around it.
    dialog->secondCallback = prompt.onRight;
    dialog->setVisibleDialogBox(true);
}

}  // namespace

void useServer(const ServerAddress& server) {
    Network::kConnStr = server.host;
    Network::kServerPort = server.port;
    Network::kServerPin = server.pin;
}

void wireApplication() {
    Global::hooks.errorScreen = errorScreen;
    Global::hooks.lineupScreen = [](const MatchmakeKey& key) -> NetworkedLayer* { return Preselection::create(key); };
    Global::hooks.inviteDialog = offerInvite;
    MainMenu::linkDevicesScreen = []() -> NetworkedLayer* { return LinkDevices::create(); };
    Setting::setPlatform(
        {&CredentialStorage::getToken, &CredentialStorage::setToken, &PlatformHelper::getBundleVersion});
}
