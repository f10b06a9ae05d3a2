/*
 * Supplies the route handlers that put a dialog over the current screen. Both look for an existing
 * dialog by its name before making one, so repeated requests reuse a single box. The invite is
 * filled anew from its prompt each time, while the quit question is filled once and later only
 * made visible.
 */
#include "ui/session_dialogs.hpp"

#include <limits>

#include "client/global.hpp"
#include "client/networked_layer.hpp"
#include "engine/director.hpp"
#include "foundation/log.hpp"
#include "foundation/util_node.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

constexpr const char* kInviteDialogName = "INVITE";
constexpr const char* kQuitDialogName = "exit_android";

CustDialogBox* inviteDialogOn(NetworkedLayer& screen) {
    // The cast gives null both for a missing child and for a child of another type, and either
    // leads to a new box.
    if (auto* found = dynamic_cast<CustDialogBox*>(screen.getChildByName(kInviteDialogName))) return found;
    CustDialogBox* dialog = CustDialogBox::create();
    if (!dialog) return nullptr;
    // The highest possible order keeps the box above the screen's other children.
    screen.addChild(dialog, std::numeric_limits<int>::max(), kInviteDialogName);
    return dialog;
}

void offerInvite(NetworkedLayer& screen, const InvitePrompt& prompt) {
    CustDialogBox* dialog = inviteDialogOn(screen);
    if (!dialog) {
        gameLog().error("No dialog box to offer the invite in");
        return;
    }
    // A prompt that is not to be shown leaves the box's texts and callbacks untouched.
    if (!prompt.show) return;
    dialog->setDialogBox(prompt.line1, prompt.line2, prompt.leftCaption, prompt.rightCaption, prompt.mode);
    // onLeft is copied because the prompt is only a reference and the button is pressed later. It
    // may be empty; the box hides either way.
    dialog->firstCallback = [dialog, onLeft = prompt.onLeft] {
        if (onLeft) onLeft();
        dialog->setVisible(false);
    };
    dialog->secondCallback = prompt.onRight;
    dialog->setVisibleDialogBox(true);
}

// One dialog however often back is pressed: a shown or cancelled one is shown again.
void askToQuit(NetworkedLayer& current) {
    engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
    engine::Node* dialog = Util::getChildByNameRecursive(shown, kQuitDialogName);
    if (!dialog) {
        CustDialogBox* quit = CustDialogBox::create();
        if (!quit) {
            gameLog().error("No dialog box to ask whether to quit");
            return;
        }
        quit->setName(kQuitDialogName);
        quit->setDialogBox("Quit Vantry?", "", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
        quit->secondCallback = [] { Global::quit(); };
        current.addChild(quit, std::numeric_limits<int>::max());
        quit->setVisibleDialogBox(true);
        dialog = quit;
    }
    dialog->setVisible(true);
}

}  // namespace

void registerDialogRoutes(ScreenRoutes& routes) {
    routes.inviteDialog = offerInvite;
    routes.quitDialog = askToQuit;
}
