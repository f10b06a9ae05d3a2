/*
 * Signs the player in and picks the next screen from the server's answer. init() builds the layers
 * and dialogs, then either sends the stored token silently or plays the intro. The reply comes in
 * through processNetwork to onLoginReply, which leads to the main menu, to account creation for an
 * account the server does not know, or to the error lines. silentSignInPending and loginMode carry
 * from request to reply what kind of sign-in is being answered.
 */
#include "shell/login.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/analytics.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/create_account.hpp"
#include "shell/login_widgets.hpp"
#include "shell/main_menu.hpp"
#include "shell/signed_in.hpp"
#include "ui/cust_dialog_box.hpp"

// Sits outside the unnamed namespace and so has external linkage. onAccountUnknown takes 2 to mean
// that the Facebook access token can be used.
std::int32_t facebookState = 0;

namespace {

constexpr engine::Color3B kErrorRed{255, 0, 0};

struct LoginFailure {
    ErrorCode code;
    const char* logLine;
    const char* shown;
};
constexpr LoginFailure kFailures[] = {
    {ERR_ALREADY, "Already logged in!", "A device with your account is logged in already."},
    {ERR_INVALID, "Invalid login credentials!", "We were unable to authenticate your credentials."},
    {ERR_ERROR, "Error on login", "Oops, an error occurred during login."},
};
constexpr LoginFailure kUnknownFailure{ERR_UNKNOWN, "Unknown error!", "Unknown error!"};

// The returned reference points at a constant that lives as long as the program. A code missing
// from the table, such as ERR_NOT_FOUND after a silent sign-in, gets the unknown-error texts.
const LoginFailure& failureFor(ErrorCode code) {
    for (const LoginFailure& failure : kFailures)
        if (failure.code == code) return failure;
    return kUnknownFailure;
}

void openAccountCreation(CreateAccountType type, const std::string& googleToken, const std::string& facebookToken) {
    CreateAccount* next = CreateAccount::create();
    // If the screen cannot be created, the current one simply stays up.
    if (!next) return;
    next->setCreateType(type, GameCenterData{}, googleToken, facebookToken);
    Global::replaceScene(next);
}

}  // namespace

Login* Login::create() { return createScreen<Login>(); }

bool Login::init() {
    if (!setUp()) return false;
    const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    SignInWidgets::addPicture(*this, "intro_screen.jpg", centre);
    SignInWidgets::addPicture(*this, "dialog_BG_overlay.png", centre);
    // The layers and dialogs are built before any request goes out, because the reply handlers use
    // them without a null check.
    addManualSignInLayer();
    addChoicesLayer();
    addDialogs();
    addErrorLines();
    addIntroLayer();

    const std::string token = Setting::getToken();
    if (!token.empty()) {
        startSilentSignIn(token);
    } else {
        Analytics::ftue(1);
        playIntro();
    }
    loginMode = kModeNone;
    scheduleUpdate();
    return true;
}

void Login::startSilentSignIn(const std::string& token) {
    std::int32_t userId = Setting::get(Setting::kUserID);
    // The serializer takes the token by non-const reference, hence a copy of the const argument.
    std::string sent = token;
    torvinet::packet request;
    Serializer::loginReq(true, request, userId, sent, Global::activePeriod);
    Global::send(request);
    pollingDone = true;
    // Marks the coming reply as the answer to the stored token, so that a refusal brings up the
    // choices.
    silentSignInPending = true;
}

void Login::onStart() {
    Analytics::ftue(2);
    introLayer->setVisible(false);
    choicesLayer->setVisible(true);
}

void Login::onGuestConfirmed() { openAccountCreation(CreateAccountType::Guest, "", ""); }

void Login::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_LOGIN) return;
    ErrorCode code = ERR_UNKNOWN;
    User user;
    std::string token;
    Serializer::loginResp(false, packet, code, user, token);
    onLoginReply(code, user, token);
}

void Login::onLoginReply(ErrorCode code, const User& user, const std::string& token) {
    // The flag is read and cleared before anything else, so a later manual attempt is not mistaken
    // for the silent one.
    const bool silent = silentSignInPending;
    silentSignInPending = false;
    if (code == ERR_SUCCESS)
        onSignedIn(user, token);
    else if (silent)
        onSilentSignInRefused(code);
    else if (code == ERR_NOT_FOUND)
        onAccountUnknown();
    else
        loginError(code);
}

// The mode says which button was used and state 2 that its platform sign-in finished; both must
// hold, since the new account is created from that platform's token.
void Login::onAccountUnknown() {
    if (loginMode == kModeFacebook && facebookState == 2)
        openAccountCreation(CreateAccountType::Facebook, "", FacebookHelper::accessToken());
    else if (loginMode == kModeGoogle && GoogleSignInInterface::state == 2)
        openAccountCreation(CreateAccountType::Google, GoogleSignInInterface::token, "");
}

// A refused stored token must not leave the user on a bare background: the choices come up
// with the reason. The token stays whatever the reply: it is a guest account's only key, and
// the next sign-in or new account replaces it anyway.
void Login::onSilentSignInRefused(ErrorCode code) {
    loginError(code);
    // For ERR_INVALID loginError has already shown the manual sign-in layer, and the choices must
    // not appear on top of it. After ERR_ALREADY, for example, that layer is normally hidden, so
    // the choices are shown.
    if (!manualSignInLayer->isVisible()) choicesLayer->setVisible(true);
}

void Login::onSignedIn(const User& user, const std::string& token) {
    Global::setUser(user);
    gameLog().info("Successful login! Received User ID {}", user.id);
    // Reads the stored user ID before keepSignIn is handed the new user, so the check is about the
    // state before this sign-in.
    if (Setting::get(Setting::kUserID) == 0 && !Setting::get(Setting::kShowTutorial)) Analytics::ftue(0);
    keepSignIn(user, token);
    Global::replaceScene(MainMenu::create());
}

void Login::loginError(ErrorCode code) {
    facebookDialog->setVisibleDialogBox(false);
    googleDialog->setVisibleDialogBox(false);
    const LoginFailure& failure = failureFor(code);
    gameLog().error("{}", failure.logLine);
    const struct {
        ErrorLine line;
        const char* text;
    } lines[] = {{kErrorLineTop, failure.shown}, {kErrorLineBottom, "If this problem persists please contact us."}};
    for (const auto& shown : lines) {
        // A line that is not there is skipped, and the other one is still written.
        if (engine::Label* label = errorLine(shown.line)) {
            label->setColor(kErrorRed);
            label->setString(shown.text);
        }
    }
    // Rejected credentials also end the Facebook session, so the next attempt does not reuse it,
    // and the manual sign-in comes up for another try.
    if (code == ERR_INVALID) {
        FacebookHelper::logout();
        manualSignInLayer->setVisible(true);
    }
}

// Gives null both when no child has the tag and when the child is not a label, so callers must
// check.
engine::Label* Login::errorLine(ErrorLine line) const { return dynamic_cast<engine::Label*>(getChildByTag(line)); }
