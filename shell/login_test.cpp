/*
 * Plays the sign-in screen through with scripted platform answers and hand-delivered server
 * replies, then checks what the player sees, what was sent and what was stored. A test starts a
 * screen through the fixture, often by way of the intro and START to reach the choices, and taps
 * at named points. Stepping frames after a tap or a reply lets polling and scene changes take
 * effect. The tests that look at outgoing packets call connect() before they start the screen.
 */
#include "shell/login.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/director.hpp"
#include "foundation/util_sound.hpp"
#include "platform/google_sign_in.hpp"
#include "shell/create_account.hpp"
#include "shell/main_menu.hpp"
#include "shell/sign_in_test_support.hpp"

namespace {

using platform::desktop::calls;
using platform::desktop::finishFacebookLogin;
using platform::desktop::finishGoogleSignIn;
using platform::desktop::script;


// The -1 defaults differ from the values the test expects, so a field that was not read from the
// packet shows up as a mismatch.
struct LoginRequest {
    std::int32_t userId = -1;
    std::string token;
    std::int32_t period = -1;
};

// Takes the packet by value, so reading works on a copy and leaves the caller's packet as it was.
// The leading false selects reading.
LoginRequest readLogin(torvinet::packet p) {
    LoginRequest r;
    Serializer::loginReq(false, p, r.userId, r.token, r.period);
    return r;
}

class LoginTest : public SignInTest {
protected:
    // Uses EXPECT_NE because the ASSERT macros return without a value and so cannot be used in a
    // function that returns a pointer.
    Login* startLogin() {
        Login* screen = Login::create();
        EXPECT_NE(screen, nullptr);
        return start(screen);
    }
    // A fresh install, past the intro, with the choices up.
    Login* startAtChoices() {
        Login* screen = startLogin();
        // START shows after 3 s and takes 1 s to fade in, so at 4 s it is there to be tapped.
        engine.advance(4.0);
        engine.tap(sign_in_taps::kStart);
        EXPECT_TRUE(layer("choices")->isVisible());
        return screen;
    }
    engine::Node* layer(const std::string& name) const { return engine.find(name); }
    // Gives null both for an unknown name and for a node of another type. The Facebook dialog has
    // to be looked up by its waiting name once that sign-in has been started.
    CustDialogBox* dialog(const std::string& name) const { return dynamic_cast<CustDialogBox*>(engine.find(name)); }
    std::string errorText(Login* screen, int tag) const {
        auto* line = dynamic_cast<engine::Label*>(screen->getChildByTag(tag));
        // The marker tells a label that was never created from one that is merely empty.
        return line ? line->getString() : "<missing>";
    }
};

// The request must carry the stored ID, token and period, while the intro and both manual layers
// stay hidden.
TEST_F(LoginTest, StoredTokenSignsInSilentlyAndOpensTheHomeScreen) {
    connect();
    storedToken = "stored-token";
    Setting::set(Setting::kUserID, 77);
    Global::activePeriod = 12;
    startLogin();

    const auto logins = sent(ID_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    const LoginRequest request = readLogin(logins[0]);
    EXPECT_EQ(request.userId, 77);
    EXPECT_EQ(request.token, "stored-token");
    EXPECT_EQ(request.period, 12);
    for (const char* hidden : {"intro", "choices", "manualSignIn"}) EXPECT_FALSE(layer(hidden)->isVisible()) << hidden;
    EXPECT_EQ(log.text().find("stored-token"), std::string::npos) << "the token is a secret";

    // The reply's ID and token differ from the stored ones, 5 against 77 and fresh against stored,
    // which proves that both are replaced after a success.
    deliver(loginReply(ERR_SUCCESS, User{.id = 5, .name = "ada", .team = {}}, "fresh-token"));
    engine.stepFrames(1);
    EXPECT_NE(current<MainMenu>(), nullptr);
    EXPECT_EQ(Global::me()->name, "ada");
    EXPECT_EQ(Setting::get(Setting::kUserID), 5);
    EXPECT_EQ(storedToken, "fresh-token");
    EXPECT_EQ(log.text().find("fresh-token"), std::string::npos) << "the token is a secret";
}

// Each case lacks one half of the pair: ID 0 with a good token, then ID 9 with an empty one.
// Neither half may be saved alone, or a new token could end up beside another user's ID.
TEST_F(LoginTest, SuccessWithoutTokenOrUserIdKeepsTheOldSignInAndStillOpensHome) {
    const struct {
        std::int32_t userId;
        const char* token;
    } cases[] = {{0, "new-token"}, {9, ""}};
    for (const auto& c : cases) {
        // Set again for each case, so that the second does not depend on what the first left
        // behind.
        storedToken = "old-token";
        Setting::set(Setting::kUserID, 3);
        startLogin();
        deliver(loginReply(ERR_SUCCESS, User{.id = c.userId, .name = "", .team = {}}, c.token));
        engine.stepFrames(1);
        EXPECT_NE(current<MainMenu>(), nullptr);
        EXPECT_EQ(storedToken, "old-token");
        EXPECT_EQ(Setting::get(Setting::kUserID), 3);
        EXPECT_NE(log.text().find("error Received blank token or User ID from server on login. Something's wrong!"),
                  std::string::npos);
    }
}

// Only ERR_INVALID goes through the manual sign-in prompt; the other three codes open the choices
// directly. ERR_NOT_FOUND counts as an unknown error here, whereas after a Facebook or Google
// sign-in it leads to account creation.
TEST_F(LoginTest, RefusedStoredTokenLeavesTheUserAWayIn) {
    const struct {
        ErrorCode code;
        const char* topLine;
        const char* shownLayer;
    } cases[] = {
        {ERR_NOT_FOUND, "Unknown error!", "choices"},
        {ERR_ALREADY, "A device with your account is logged in already.", "choices"},
        {ERR_ERROR, "Oops, an error occurred during login.", "choices"},
        {ERR_INVALID, "We were unable to authenticate your credentials.", "manualSignIn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kErrorCodeNames[c.code]);
        storedToken = "stale-token";
        Login* screen = startLogin();
        engine.stepFrames(1);
        deliver(loginReply(c.code));
        EXPECT_EQ(current<Login>(), screen);
        EXPECT_TRUE(layer(c.shownLayer)->isVisible());
        EXPECT_EQ(errorText(screen, Login::kErrorLineTop), c.topLine);
        EXPECT_EQ(errorText(screen, Login::kErrorLineBottom), "If this problem persists please contact us.");
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's argument at the commas inside the braces.
        EXPECT_EQ(screen->getChildByTag(Login::kErrorLineTop)->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(storedToken, "stale-token") << "a refusal never loses the account's key";
    }
}

TEST_F(LoginTest, ManualSignInPromptLeadsToTheChoices) {
    storedToken = "rejected-token";
    startLogin();
    deliver(loginReply(ERR_INVALID));
    // The refusal also signs out of Facebook, exactly once, before the player is asked to sign in
    // by hand.
    EXPECT_EQ(calls().facebookLogouts, 1);
    EXPECT_FALSE(layer("choices")->isVisible());
    engine.tap(sign_in_taps::kManualOk);
    EXPECT_FALSE(layer("manualSignIn")->isVisible());
    EXPECT_TRUE(layer("choices")->isVisible());
}

// Each picture is sampled 0.05 s before and 0.05 s after its due time, so a pop that is early or
// late by more than that fails.
TEST_F(LoginTest, IntroPopsItsPicturesOnTimeThenOffersStart) {
    startLogin();
    engine::Node* intro = layer("intro");
    ASSERT_TRUE(intro->isVisible());
    const struct {
        const char* picture;
        double shownAt;
    } pops[] = {{"intro_1collect.png", 0.5}, {"intro_2compete.png", 1.0}, {"intro_3WIN.png", 1.5}, {"intro_4butfun.png", 2.5}};
    engine::Node* startLayer = intro->getChildByName("start");
    double now = 0;
    for (const auto& pop : pops) {
        engine::Node* picture = intro->getChildByName(pop.picture);
        ASSERT_NE(picture, nullptr) << pop.picture;
        // The clock only moves forward by differences. For the second picture, now is 0.55, so
        // advancing 0.4 reaches 0.95, where it must be hidden, and 0.1 more reaches 1.05, where it
        // must be visible.
        engine.advance(pop.shownAt - 0.05 - now);
        EXPECT_FALSE(picture->isVisible()) << pop.picture;
        engine.advance(0.1);
        EXPECT_TRUE(picture->isVisible()) << pop.picture;
        // Only 0.05 s of the 0.2 s settling has passed at this point, so the scale is still on its
        // way down.
        EXPECT_GT(picture->getScale(), 1.0f) << pop.picture << " pops from 1.2";
        now = pop.shownAt + 0.05;
    }
    EXPECT_EQ(effectsPlayed(kSoundLoginEnter), 4);
    EXPECT_FALSE(startLayer->isVisible());
    // After the last pop now is 2.55, so this advances 0.5 s to 3.05, just inside the fade: about
    // 13 of 255, well under the limit of 40. One second later the fade is complete.
    engine.advance(3.0 - now + 0.05);
    EXPECT_TRUE(startLayer->isVisible());
    EXPECT_LT(startLayer->getOpacity(), 40);
    engine.advance(1.0);
    EXPECT_EQ(startLayer->getOpacity(), 255);
    EXPECT_EQ(intro->getChildByName("intro_4butfun.png")->getScale(), 1.0f);

    engine.tap(sign_in_taps::kStart);
    EXPECT_FALSE(intro->isVisible());
    EXPECT_TRUE(layer("choices")->isVisible());
}

// Follows a guest from the warning through account creation to the home screen, checking that the
// device's uuid identifies the new account in the request.
TEST_F(LoginTest, GuestConfirmsTheWarningThenPicksATeamAndGetsAnAccount) {
    connect();
    platform::desktop::deviceFacts().uuid = "uuid-42";
    Global::activePeriod = 4;
    startAtChoices();

    engine.tap(sign_in_taps::kGuest);
    CustDialogBox* warning = dialog("guestDialog");
    ASSERT_TRUE(warning->isVisible());
    EXPECT_EQ(dialogLines(warning), (std::vector<std::string>{"WARNING: GUEST ACCOUNT DATA", "IS LOST IF APP IS DELETED"}));
    engine.tap(sign_in_taps::kDialogRightButton);
    engine.stepFrames(1);
    ASSERT_NE(current<CreateAccount>(), nullptr);
    EXPECT_TRUE(sent(ID_LOGIN).empty()) << "a guest is not signed in";

    // Next is tapped without choosing anything first, so the avatar 1 expected below is the one
    // the screen starts with.
    engine.tap(sign_in_taps::kNext);
    torvinet::packet request = awaitSent(ID_CREATE_ACCOUNT);
    std::int32_t avatar = 0, period = 0;
    std::string uuid;
    Serializer::createAccountReq(false, request, avatar, uuid, period);
    EXPECT_EQ(avatar, 1);
    EXPECT_EQ(uuid, "uuid-42");
    EXPECT_EQ(period, 4);

    torvinet::packet reply;
    ErrorCode ok = ERR_SUCCESS;
    User user{.id = 31, .name = "rookie", .team = {}};
    std::string token = "guest-token";
    // With true the serializer fills the packet, so the test builds the server's reply with the
    // same function that defines its layout.
    Serializer::createAccountResp(true, reply, ok, user, token);
    deliver(reply);
    engine.stepFrames(1);
    EXPECT_NE(current<MainMenu>(), nullptr);
    EXPECT_EQ(Global::me()->id, 31);
    EXPECT_EQ(Setting::get(Setting::kUserID), 31);
    EXPECT_EQ(storedToken, "guest-token");
    // A newly created account also turns the tutorial on.
    EXPECT_TRUE(Setting::get(Setting::kShowTutorial));
}

// Cancelling must close the warning and leave the same screen object running, not a newly made
// one.
TEST_F(LoginTest, GuestWarningCancelStaysOnTheChoices) {
    Login* screen = startAtChoices();
    engine.tap(sign_in_taps::kGuest);
    engine.tap(sign_in_taps::kDialogLeftButton);
    engine.stepFrames(1);
    EXPECT_FALSE(dialog("guestDialog")->isVisible());
    EXPECT_EQ(current<Login>(), screen);
}

// The two platform sign-ins differ only in how they start and finish.
struct PlatformPath {
    const char* name;
    engine::Vec2 button;
    // The name the dialog has while waiting, which for Facebook is not the one it was created
    // with.
    const char* dialogName;
    // Delivers a successful platform answer. Google's brings its token along, while Facebook's is
    // read separately from the script, so the test sets that one before its loop.
    std::function<void()> finishOk;
    std::uint8_t loginId;
    std::uint8_t createId;
    const char* token;
};

std::vector<PlatformPath> platformPaths() {
    return {
        {"facebook", sign_in_taps::kFacebook, "facebookWaitDlg", [] { finishFacebookLogin(true); }, ID_LOGIN_FACEBOOK,
         ID_CREATE_ACCOUNT_FACEBOOK, "fb-token"},
        {"google", sign_in_taps::kGoogle, "googleDialog", [] { finishGoogleSignIn(true, "google-token", "signed in"); },
         ID_LOGIN_GOOGLE, ID_CREATE_ACCOUNT_GOOGLE, "google-token"},
    };
}

// Here the platform vouches for the player but the server knows no such account. The token from
// the platform sign-in has to survive the change of screen and reach the creation request.
TEST_F(LoginTest, UnknownPlatformAccountGoesOnToAccountCreationWithItsToken) {
    connect();
    platform::desktop::deviceFacts().deviceID = "device-7";
    script().facebookAccessToken = "fb-token";
    for (const PlatformPath& path : platformPaths()) {
        SCOPED_TRACE(path.name);
        startAtChoices();
        engine.tap(path.button);
        // Looked up after the tap, because the Facebook dialog only gets its waiting name then.
        CustDialogBox* wait = dialog(path.dialogName);
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(wait->isVisible());
        EXPECT_EQ(wait->getMode(), CustDialogBox::kModeWait);
        engine.stepFrames(2);
        EXPECT_TRUE(sent(path.loginId).empty()) << "nothing goes out before the platform answers";

        path.finishOk();
        torvinet::packet login = awaitSent(path.loginId);
        EXPECT_EQ(dialogLines(wait)[1], "LOGGING IN ...");
        std::string token, deviceId;
        std::int32_t period = -1;
        Serializer::loginGoogleReq(false, login, token, period, deviceId);  // 11 and 12 share their layout
        EXPECT_EQ(token, path.token);
        EXPECT_EQ(deviceId, "device-7");

        deliver(loginReply(ERR_NOT_FOUND));
        engine.stepFrames(1);
        ASSERT_NE(current<CreateAccount>(), nullptr);
        engine.tap(sign_in_taps::kNext);
        torvinet::packet create = awaitSent(path.createId);
        std::int32_t avatar = 0;
        // Emptied so the values read from the login request cannot pass for those of the creation
        // request.
        token.clear(), deviceId.clear();
        // The Google reader serves for both creation messages, as it does for both logins.
        Serializer::createAccountGoogleReq(false, create, avatar, token, period, deviceId);
        EXPECT_EQ(token, path.token);
        EXPECT_EQ(deviceId, "device-7");
        // The next path then begins with no requests left over from this one.
        server.fromClient.clear();
    }
}

// All attempts run on one screen, so each also checks that the one before left nothing behind: a
// platform failure, a retry the server refuses, a sign-in that cannot start, and a failed Facebook
// login.
TEST_F(LoginTest, FailedPlatformSignInShowsWhyAndCanBeRetried) {
    connect();
    Login* screen = startAtChoices();

    engine.tap(sign_in_taps::kGoogle);
    finishGoogleSignIn(false, "", "sign-in cancelled");
    engine.stepFrames(1);
    CustDialogBox* google = dialog("googleDialog");
    EXPECT_EQ(dialogLines(google), (std::vector<std::string>{"GOOGLE - LOGIN FAILED", "TRY LOGIN VIA DEVICE SETTINGS"}));
    EXPECT_EQ(errorText(screen, Login::kErrorLineBottom), "sign-in cancelled");
    engine.tap(sign_in_taps::kDialogOneButton);
    EXPECT_FALSE(google->isVisible());

    // The retry must not see the failure it follows.
    engine.tap(sign_in_taps::kGoogle);
    // Two frames give the polling time to pick up a leftover failure, which would replace the
    // waiting text.
    engine.stepFrames(2);
    EXPECT_EQ(dialogLines(google)[0], "GOOGLE - WAITING");
    finishGoogleSignIn(true, "second-try", "ok");
    awaitSent(ID_LOGIN_GOOGLE);
    // This refusal comes from the server after the platform succeeded, so the dialog closes and
    // the reason goes to the red lines instead.
    deliver(loginReply(ERR_ERROR));
    EXPECT_FALSE(google->isVisible());
    EXPECT_EQ(errorText(screen, Login::kErrorLineTop), "Oops, an error occurred during login.");

    // Makes showGoogleSignIn report that it could not start, so the error appears straight after
    // the tap, with no frame stepped.
    script().googleSignInStarts = false;
    engine.tap(sign_in_taps::kGoogle);
    EXPECT_EQ(dialogLines(google)[0], "GOOGLE SIGN-IN ERROR");
    EXPECT_EQ(google->getMode(), CustDialogBox::kModeOneButton);
    engine.tap(sign_in_taps::kDialogOneButton);

    engine.tap(sign_in_taps::kFacebook);
    finishFacebookLogin(false);
    engine.stepFrames(1);
    CustDialogBox* facebook = dialog("facebookWaitDlg");
    EXPECT_EQ(dialogLines(facebook), (std::vector<std::string>{"FACEBOOK - LOGIN FAILED", "PLEASE TRY AGAIN"}));
    EXPECT_EQ(facebookState, 3);
    EXPECT_TRUE(sent(ID_LOGIN_FACEBOOK).empty());
    // Of the three Google attempts only the second got a token, so exactly one request may have
    // gone out.
    EXPECT_EQ(sent(ID_LOGIN_GOOGLE).size(), 1u);
}

// With a session and its permissions both present, the platform's login must not be opened at all,
// and the request follows from polling alone.
TEST_F(LoginTest, FacebookAlreadySignedInSendsAtOnceAndARefusalShowsTheRedLines) {
    connect();
    script().facebookLoggedIn = true;
    script().facebookLoginPermissions = true;
    Login* screen = startAtChoices();
    engine.tap(sign_in_taps::kFacebook);
    awaitSent(ID_LOGIN_FACEBOOK);
    EXPECT_EQ(calls().facebookLogins, 0);

    deliver(loginReply(ERR_ALREADY));
    EXPECT_FALSE(dialog("facebookWaitDlg")->isVisible());
    EXPECT_EQ(errorText(screen, Login::kErrorLineTop), "A device with your account is logged in already.");
    EXPECT_TRUE(layer("choices")->isVisible());
    EXPECT_EQ(current<Login>(), screen);
}

TEST_F(LoginTest, LateFacebookAnswerAfterTheScreenIsGoneChangesNothing) {
    startAtChoices();
    engine.tap(sign_in_taps::kFacebook);
    EXPECT_EQ(facebookState, 1);
    Global::replaceScene(MainMenu::create());
    // The frames let the scene change finish, so the callback searches the main menu and finds no
    // waiting dialog.
    engine.stepFrames(2);
    finishFacebookLogin(true);
    // Still 1, not 2: the answer was dropped before it could touch the global state.
    EXPECT_EQ(facebookState, 1);
}

// The reply is well formed and successful, with a user ID of 8, so acting on it would show up as a
// changed screen or a signed-in user.
TEST_F(LoginTest, OtherMessagesAreIgnored) {
    Login* screen = startAtChoices();
    torvinet::packet reply;
    ErrorCode ok = ERR_SUCCESS;
    User user{.id = 8, .name = "", .team = {}};
    std::string token = "t";
    Serializer::createAccountResp(true, reply, ok, user, token);
    deliver(reply);
    engine.stepFrames(1);
    EXPECT_EQ(current<Login>(), screen);
    EXPECT_EQ(Global::me()->id, 0);
}

}  // namespace
