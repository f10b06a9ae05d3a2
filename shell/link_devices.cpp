/*
 * Shows which accounts are linked and links a new one. init() asks the server for the linked
 * accounts, and the reply goes through processNetwork to setConnectedStatus, which builds the rows
 * and starts the per-frame update. A tap on the Google row starts the platform sign-in, update()
 * polls it and sends the token, and onLinkReply either opens the screen afresh or shows the error.
 * linkMode and pollingDone tell update() whether there is a sign-in to watch.
 */
#include "shell/link_devices.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/log.hpp"
#include "foundation/tex.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login_widgets.hpp"
#include "shell/main_menu.hpp"
#include "ui/loading_spinner.hpp"

using namespace SignInWidgets;

namespace {

constexpr engine::Color3B kErrorRed{255, 0, 0};

const char* rowPicture(bool linked) { return linked ? "settings_gc_connected.png" : "settings_gc_connectnow.png"; }

engine::Label* addRowLabel(engine::Node& parent, const char* text, float y) {
    // Anchoring at the left edge lets labels of different lengths all begin at x = 200.
    engine::Label* label = addText(parent, text, 45, {200, y});
    if (label) label->setAnchorPoint({0, 0.5f});
    return label;
}

}  // namespace

LinkDevices* LinkDevices::create() { return createScreen<LinkDevices>(); }

bool LinkDevices::init() {
    if (!setUp()) return false;
    const float x = visibleSize.width / 2;
    const engine::Vec2 centre{x, visibleSize.height / 2};
    for (const char* picture : {Tex::kHomescreenImg.c_str(), "dialog_BG_overlay.png", "dialog_box_text.png"})
        addPicture(*this, picture, centre);
    addText(*this, "LINK DEVICE", 60, {x, 1150});
    addButton(*this, "back_button.png", {150, 1150}, [] { Global::replaceScene(MainMenu::create()); });
    if (engine::Label* facebook = addRowLabel(*this, "FACEBOOK:", 1000)) facebook->setVisible(false);
    addRowLabel(*this, "GOOGLE:", 950);
    statusLabel = addText(*this, "", 35, {x, 785});
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(715, 945);
        addChild(spinner, 0, kTagSpinner);
    }
    torvinet::packet request;
    Serializer::linkedAccountsReq(true, request);
    Global::send(request);
    // No sign-in has been chosen yet, so update() returns at once until the Google row is tapped.
    linkMode = kModeNone;
    return true;
}

// Runs for every linked-accounts reply. The buttons capture the flags by value, so a row keeps
// acting on the reply that built it, and new flags need new buttons.
void LinkDevices::setConnectedStatus(bool, bool facebook, bool google) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    scheduleUpdate();
    // A later reply builds the rows afresh rather than stacking a second pair.
    for (const char* name : {"facebookRow", "googleRow"})
        if (engine::Node* old = getChildByName(name)) old->removeFromParent();
    if (engine::Button* facebookRow =
            addButton(*this, rowPicture(facebook), {700, 1010}, [this, facebook] { onFacebook(facebook); })) {
        facebookRow->setName("facebookRow");
        facebookRow->setVisible(false);
    }
    if (engine::Button* googleRow = addButton(*this, rowPicture(google), {700, 960}, [this, google] { onGoogle(google); }))
        googleRow->setName("googleRow");
}

void LinkDevices::onGoogle(bool linked) {
    gameLog().info("Requesting Google login sequence");
    // Returns before touching linkMode or pollingDone, so a tap on a linked row starts no polling.
    if (linked) {
        showStatus("Account already linked.");
        return;
    }
    showStatus("Waiting for response ...");
    // The last attempt left this true; without the reset update() would ignore a retry and its
    // token would not be sent.
    pollingDone = false;
    linkMode = kModeGoogle;
    // Starting a sign-in forgets the last outcome, so a stale failure is not acted on.
    if (!GoogleSignInInterface::showGoogleSignIn()) showStatus("Google sign-in error");
}

void LinkDevices::onFacebook(bool linked) {
    gameLog().info("Requesting Facebook login sequence");
    // Leaving Google mode also stops update() from polling, so a Google outcome cannot overwrite
    // the status shown for Facebook.
    linkMode = kModeFacebook;
    if (statusLabel) statusLabel->setColor(engine::kColorWhite);
    if (linked) {
        showStatus("Facebook account already linked.");
        return;
    }
    showStatus("Waiting for response ...");
    // The answer may come after this screen has gone; it acts only while the screen is current.
    FacebookHelper::login([screen = this](bool ok) {
        // The captured pointer is compared before it is used: if the player has left, the screen
        // may be destroyed, and calling into it would touch freed memory.
        if (Global::getNetworkedLayer() != screen) return;
        if (!ok) {
            gameLog().error("Login to Facebook failed!");
            screen->showFailure("Facebook login failed. Please try again.");
            return;
        }
        gameLog().info("Login to Facebook successful -- attempting to link account");
        std::string accessToken = FacebookHelper::accessToken();
        torvinet::packet request;
        Serializer::linkAccountFacebookReq(true, request, accessToken);
        Global::send(request);
        screen->showStatus("Linking account...");
    });
}

// Copies the platform's status text to the screen each frame until the sign-in ends. State 2 sends
// the ID token and state 1 reports failure; other values keep polling.
void LinkDevices::update(float) {
    if (pollingDone || linkMode != kModeGoogle) return;
    showStatus(GoogleSignInInterface::status.c_str());
    if (GoogleSignInInterface::state == 2) {
        gameLog().info("Google authentication complete");
        std::string idToken = GoogleSignInInterface::token;
        torvinet::packet request;
        Serializer::linkAccountGoogleReq(true, request, idToken);
        Global::send(request);
        showStatus("Linking account...");
        // Without this the state would still be 2 on the next frame and the token would be sent
        // again.
        pollingDone = true;
    } else if (GoogleSignInInterface::state == 1) {
        showStatus("Google login failed. Please try again.");
        pollingDone = true;
    }
}

void LinkDevices::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_LINKED_ACCOUNTS) {
        // The game-centre flag is read because the message carries it, then dropped, as no row
        // shows it.
        bool gameCenter = false, facebook = false, google = false;
        Serializer::linkedAccountsResp(false, packet, gameCenter, facebook, google);
        setConnectedStatus(false, facebook, google);
    } else if (packet.id == ID_LINK_ACCOUNT) {
        ErrorCode code = ERR_UNKNOWN;
        Serializer::linkAccountResp(false, packet, code);
        onLinkReply(code);
    }
}

void LinkDevices::onLinkReply(ErrorCode code) {
    if (code == ERR_SUCCESS) {
        gameLog().info("Successfully linked account.");
        // The new screen asks the server again in its init(), so the row turns to linked on the
        // server's word and not on a local guess.
        Global::replaceScene(LinkDevices::create());
        return;
    }
    gameLog().error("Unable to link account. {}", errorCodeName(code));
    showFailure(code == ERR_ALREADY ? "Account already linked with a different user."
                                    : "Unable to link account. Please try again.");
}

void LinkDevices::showStatus(const char* text) {
    if (statusLabel) statusLabel->setString(text);
}

void LinkDevices::showFailure(const char* text) {
    if (statusLabel) statusLabel->setColor(kErrorRed);
    showStatus(text);
}
