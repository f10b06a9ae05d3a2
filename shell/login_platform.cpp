// The sign-in screen's side of the Facebook and Google sign-ins: starting them, and polling
// their outcome each frame until a login request can go out.
#include "client/global.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/log.hpp"
#include "foundation/util_node.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "platform/platform_helper.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

// The Facebook dialog takes this name when a sign-in starts; until then it goes by the name
// addDialogs gave it.
const std::string kFacebookWaitName = "facebookWaitDlg";

// Holds no screen: the answer may come after the screen is gone, and then finds no dialog.
void onFacebookAnswer(bool ok) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* dialog = dynamic_cast<CustDialogBox*>(Util::getChildByNameRecursive(scene, kFacebookWaitName));
    // Leaving before facebookState is touched keeps a late answer from changing the state after
    // its screen has gone.
    if (!dialog) return;
    if (ok) {
        dialog->setDialogBox("FACEBOOK - SUCCESS", "LOGGING IN ...", "", "", CustDialogBox::kModeWait);
        facebookState = 2;
    } else {
        dialog->setDialogBox("FACEBOOK - LOGIN FAILED", "PLEASE TRY AGAIN", "OK", "", CustDialogBox::kModeOneButton);
        facebookState = 3;
    }
}

}  // namespace

// An existing session with the needed permissions goes straight to state 2, so the next update
// sends the request without opening the platform's login. Otherwise onFacebookAnswer moves the
// state on from 1.
void Login::onFacebook() {
    gameLog().info("Requesting Facebook login sequence");
    loginMode = kModeFacebook;
    facebookDialog->setDialogBox("FACEBOOK - WAITING", "FOR LOGIN RESPONSE", "", "", CustDialogBox::kModeWait);
    facebookDialog->setVisibleDialogBox(true);
    // The answer callback finds the dialog by this name alone, so the name has to be set before
    // the login starts.
    facebookDialog->setName(kFacebookWaitName);
    if (FacebookHelper::isLoggedIn() && FacebookHelper::loginPermissions()) {
        facebookState = 2;
    } else {
        FacebookHelper::login(onFacebookAnswer);
        facebookState = 1;
    }
    pollingDone = false;
}

// Unlike Facebook, no callback is passed: the outcome shows up in the state, token and status of
// GoogleSignInInterface, which pollGoogle reads.
void Login::onGoogle() {
    gameLog().info("Requesting Google login sequence");
    loginMode = kModeGoogle;
    googleDialog->setDialogBox("GOOGLE - WAITING", "FOR LOGIN RESPONSE", "", "", CustDialogBox::kModeWait);
    googleDialog->setVisibleDialogBox(true);
    pollingDone = false;
    // Starting a sign-in forgets the last outcome, so a retry after a failure is not
    // mistaken for that failure.
    if (!GoogleSignInInterface::showGoogleSignIn())
        googleDialog->setDialogBox("GOOGLE SIGN-IN ERROR", "TRY UPDATING GOOGLE PLAY SERVICES", "OK", "",
                                   CustDialogBox::kModeOneButton);
}

// pollingDone limits an attempt to one outcome. Without it a state that stays at 2 would send the
// same login request every frame; onFacebook and onGoogle clear it to allow another attempt.
void Login::update(float) {
    if (pollingDone) return;
    if (loginMode == kModeGoogle)
        pollGoogle();
    else if (loginMode == kModeFacebook)
        pollFacebook();
}

// The platform's status text is copied to the bottom line on each poll, so a failure's reason is
// visible beside the dialog. States other than 1 and 2 keep the polling going.
void Login::pollGoogle() {
    if (engine::Label* bottom = errorLine(kErrorLineBottom)) bottom->setString(GoogleSignInInterface::status);
    if (GoogleSignInInterface::state == 2) {
        gameLog().info("Google authentication complete");
        if (engine::Label* top = errorLine(kErrorLineTop)) top->setString(GoogleSignInInterface::status);
        std::string idToken = GoogleSignInInterface::token;
        std::string deviceId = PlatformHelper::getDeviceID();
        torvinet::packet request;
        // The leading true writes the locals into the packet; the same function called with false
        // reads them back out.
        Serializer::loginGoogleReq(true, request, idToken, Global::activePeriod, deviceId);
        Global::send(request);
        // Wait mode has no button, so the dialog stays up while the server's reply is outstanding.
        googleDialog->setDialogBox("GOOGLE - SUCCESS", "LOGGING IN ...", "", "", CustDialogBox::kModeWait);
        pollingDone = true;
    } else if (GoogleSignInInterface::state == 1) {
        googleDialog->setDialogBox("GOOGLE - LOGIN FAILED", "TRY LOGIN VIA DEVICE SETTINGS", "OK", "",
                                   CustDialogBox::kModeOneButton);
        pollingDone = true;
    }
}

// Leaves the dialog alone, since onFacebookAnswer has already changed its text. States 0 and 1
// fall through and are looked at again next frame.
void Login::pollFacebook() {
    if (facebookState == 2) {
        std::string accessToken = FacebookHelper::accessToken();
        std::string deviceId = PlatformHelper::getDeviceID();
        torvinet::packet request;
        Serializer::loginFacebookReq(true, request, accessToken, Global::activePeriod, deviceId);
        Global::send(request);
        pollingDone = true;
    } else if (facebookState == 3) {
        // The failed attempt ends without a request; another tap on the Facebook button starts the
        // polling again.
        pollingDone = true;
    }
}
