/*
 * Drives the profile through taps, typed text and server answers, and checks what the player sees,
 * what is sent and what is stored. Tests on the plain fixture hand replies straight to the client,
 * which is enough for refusals and local behaviour. Tests on the server fixture make the full
 * round trip, so they can also read the request the server received. The signed-in user starts
 * with avatar 7 and the name "old_name", and the expectations build on those values.
 */
#include "social/user_profile.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/loopback_http_server_test_support.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "social/user_profile_test_support.hpp"
#include "ui/avatar.hpp"

namespace {

// Written out as numbers rather than taken from the shared colours, so a change to the shared red
// shows up here.
constexpr engine::Color3B kRed{234, 44, 4};
const std::string kOnlyOnce = "Username update allowed only once";
const std::string kRefused = "Username invalid. Please try again.";

// Gives the picture name of the team shown, or a marker that tells how the lookup failed. Asking
// for exactly one child also catches an old logo left under the new one after an arrow tap.
std::string favTeamLogo(const UserProfile& profile) {
    engine::Node* holder = profile.getFavTeamPicture();
    if (!holder || holder->getChildren().size() != 1) return "<not one logo>";
    auto* logo = dynamic_cast<engine::Sprite*>(holder->getChildren().front());
    return logo ? logo->getPictureName() : "<none>";
}

TEST_F(UserProfileTest, TheHeaderShowsTheSignedInUserAndTheFlagPicksThePanel) {
    // Each round opens a fresh profile. The header must be the same in both, while exactly one of
    // the two panels is visible.
    for (bool changeName : {true, false}) {
        SCOPED_TRACE(changeName);
        UserProfile* profile = openProfile(changeName);
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->acceptGlobalMessages());
        engine::Node& popup = *profile->getPopup();
        EXPECT_EQ(labelNamed(&popup, "userName"), "old_name");
        EXPECT_EQ(labelNamed(&popup, "teamName"), "Hoop Dreams");
        EXPECT_EQ(dynamic_cast<engine::Label*>(popup.getChildByName("teamName"))->getColor(),
                  (engine::Color3B{255, 228, 0}));
        EXPECT_EQ(labelNamed(&popup, "trophies"), "420");
        EXPECT_EQ(labelNamed(&popup, "rankName"), "ALL-PRO");
        EXPECT_EQ(profile->getUsernamePanel()->isVisible(), changeName);
        EXPECT_EQ(profile->getFavTeamPanel()->isVisible(), !changeName);
    }
}

TEST_F(UserProfileTest, AUserWithoutATeamSeesNoTeamInGrey) {
    // Emptied before the profile opens, because the header is checked as it stands after opening.
    Global::user.team = {};
    UserProfile* profile = openProfile();
    auto* team = dynamic_cast<engine::Label*>(profile->getPopup()->getChildByName("teamName"));
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getString(), "NO TEAM");
    EXPECT_EQ(team->getColor(), (engine::Color3B{130, 130, 130}));
}

TEST_F(UserProfileTest, TheNamePanelSendsTheFirstTimeUserStep) {
    // A small local server takes the tracker's place. Its answer has no body and closes the
    // connection, so the exchange ends after one request.
    engine::testing::LoopbackHttpServer tracker("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Has to be set before the profile opens, since opening it with the name panel is what sends
    // the step.
    Analytics::setEndpointOverride(tracker.url("/track"));
    openProfile(true);
    // The request arrives on its own time, so the test polls for it instead of counting frames.
    EXPECT_TRUE(engine::testing::pollUntil([&] { return tracker.done(); }));
    Analytics::setEndpointOverride("");
    EXPECT_NE(tracker.request().find("\"event_name\":\"ftue\""), std::string::npos) << tracker.request();
    EXPECT_NE(tracker.request().find("\"step_id\":16"), std::string::npos) << tracker.request();
}

TEST_F(UserProfileTest, TypedNamesAreCleanedWhenEditingEndsAndCheckedBeforeAnythingIsSent) {
    // The rows show the cleaning rules: capitals become small, a space or hyphen becomes an
    // underscore, "!" is dropped, and 14 letters are cut to 12. "a!b" has three characters as
    // typed but is refused, because the length is checked after cleaning.
    const struct {
        const char* typed;
        const char* cleaned;
        bool sent;
    } cases[] = {
        {"Ab", "ab", false},
        {"", "", false},
        {"a!b", "ab", false},
        {"Big Name-1", "big_name_1", true},
        {"abcdefghijkl", "abcdefghijkl", true},
        {"abcdefghijklmn", "abcdefghijkl", true},
    };
    // One profile serves all rows, so a good name after a refused one also proves that the label
    // goes back to its white hint.
    UserProfile* profile = openProfile(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(*profile, c.typed);
        EXPECT_EQ(profile->getNameBox()->getText(), c.cleaned);
        // The list of sent messages grows from row to row, so each row compares against its own
        // starting size.
        const std::size_t sentBefore = sentMessages().size();
        tapNamed(*profile, "update");
        engine.stepFrames(1);
        const std::vector<std::string> sent = sentMessages();
        EXPECT_EQ(sent.size(), sentBefore + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(sent.back(), "ID_UPDATE_USERNAME");
        }
        EXPECT_EQ(profile->getErrorLabel()->getString(), c.sent ? kOnlyOnce : kRefused);
        EXPECT_EQ(profile->getErrorLabel()->getColor(), c.sent ? engine::kColorWhite : kRed);
        CustDialogBox& dialog = *profile->getMessageDialog();
        EXPECT_EQ(dialog.isVisible(), !c.sent);
        if (!c.sent) {
            EXPECT_EQ(oneButtonDialog(dialog), (std::vector<std::string>{"Username must be 3+ characters long.",
                                                                         "Only letters and numbers with no spaces.",
                                                                         "TRY AGAIN"}));
            // The dialog must be closed before the next row. Sending a good name does not hide it,
            // so a dialog left open would fail the row that expects none.
            tapOn(*dialogPart(dialog, CustDialogBox::kTagLeftButton));
            EXPECT_FALSE(dialog.isVisible());
        }
    }
}

TEST_F(UserProfileTest, EachRefusalOfTheNameShowsItsRowAndKeepsThePanelForAnotherTry) {
    // refusedLabel is false where the code does not blame the name, and the label then keeps its
    // first hint. The last row casts a bare number to show that an unknown code gets the same
    // general message as ERR_ERROR.
    const struct {
        ErrorCode code;
        const char* logLine;
        bool refusedLabel;
        std::vector<std::string> dialog;
    } cases[] = {
        {ERR_ALREADY, "User account already created!", true,
         {"Sorry. Username already taken.", "Please try again.", "OK"}},
        {ERR_INVALID, "Invalid username. Must be at least three alphanumeric characters.", true,
         {"Username must be 3+ characters long.", "Only letters and numbers with no spaces.", "TRY AGAIN"}},
        {ERR_ERROR, "Unknown error when choosing username!", false,
         {"Sorry. An error occurred.", "Please try again.", "OK"}},
        {static_cast<ErrorCode>(200), "Unknown error when choosing username!", false,
         {"Sorry. An error occurred.", "Please try again.", "OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        UserProfile* profile = openProfile(true);
        // The last two rows expect the same log line, so only the text added since this point is
        // searched; otherwise the earlier row could satisfy the later one.
        const std::size_t logBefore = log.text().size();
        feed(usernameReply(c.code, "taken"));
        const std::string logged = log.text().substr(logBefore);
        EXPECT_NE(logged.find(std::string("error ") + c.logLine), std::string::npos) << logged;
        EXPECT_EQ(profile->getErrorLabel()->getString(), c.refusedLabel ? kRefused : kOnlyOnce);
        EXPECT_EQ(profile->getErrorLabel()->getColor(), c.refusedLabel ? kRed : engine::kColorWhite);
        ASSERT_TRUE(profile->getMessageDialog()->isVisible());
        EXPECT_EQ(oneButtonDialog(*profile->getMessageDialog()), c.dialog);
        // Nothing may change on a refusal: the stored name, the flag, the visible panel and the
        // active layer are what they were, so the player can try again at once.
        EXPECT_EQ(Global::me()->name, "old_name");
        EXPECT_TRUE(Setting::get(Setting::kShowUpdateUsername));
        EXPECT_TRUE(profile->getUsernamePanel()->isVisible());
        EXPECT_EQ(Global::getNetworkedLayer(), profile);
    }
}

TEST_F(UserProfileServerTest, ANewNameIsSentCleanStoredOnceAndTheNextVisitShowsTheChooser) {
    // The answer is set before the session connects. The name stored in the end is the one in this
    // reply, not the one in the box.
    server.setAnswer(ID_UPDATE_USERNAME, {usernameReply(ERR_SUCCESS, "new_name")});
    ASSERT_TRUE(session.connect());
    UserProfile* profile = openProfile(true);
    // setText() skips the end-of-edit cleaning, so the clean name below has to come from the tap
    // on the button.
    profile->getNameBox()->setText("New-Name");
    tapNamed(*profile, "update");
    EXPECT_EQ(profile->getNameBox()->getText(), "new_name");
    ASSERT_TRUE(pumpUntilRequests(ID_UPDATE_USERNAME, 1));

    // The request as the server received it, read back with the serializer in its reading
    // direction.
    torvinet::packet request = requestsOf(ID_UPDATE_USERNAME).front();
    std::string sentName;
    Serializer::updateUsernameReq(false, request, sentName);
    EXPECT_EQ(sentName, "new_name");
    EXPECT_EQ(Global::me()->name, "new_name");
    // The avatar is checked to show that renaming kept the rest of the user.
    EXPECT_EQ(Global::me()->avatar, 7);
    EXPECT_FALSE(Setting::get(Setting::kShowUpdateUsername));
    auto* done = dynamic_cast<CustDialogBox*>(profile->getChildByName("doneDialog"));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isVisible());
    EXPECT_EQ(oneButtonDialog(*done), (std::vector<std::string>{"ALL DONE!", "Username updated to new_name", "OK"}));

    tapOn(*dialogPart(*done, CustDialogBox::kTagLeftButton));
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
    // Opened without openProfile(), which would write the flag itself and hide whether the success
    // had cleared it.
    UserProfile* next = start(UserProfile::create());
    EXPECT_TRUE(next->getFavTeamPanel()->isVisible());
    EXPECT_FALSE(next->getUsernamePanel()->isVisible());
    // Counted at the very end, so a second request from the dialog or the new visit would show
    // too.
    EXPECT_EQ(server.requestCount(ID_UPDATE_USERNAME), 1u);
}

TEST_F(UserProfileTest, TheArrowsWalkTheThirtyTeamsRoundAndTheCounterFollows) {
    // A row without an arrow checks the opening state alone. 30 steps right to 1 and 1 steps left
    // to 30. Avatar 0 opens at 1, so a step left from there also lands on 30 and not on -1.
    const struct {
        std::int32_t avatar;
        const char* arrow;
        std::int32_t shown;
    } cases[] = {
        {30, "right", 1}, {1, "left", 30}, {7, "right", 8}, {7, "left", 6},
        {0, nullptr, 1},  {31, nullptr, 1}, {-4, nullptr, 1}, {0, "left", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.avatar) + (c.arrow ? c.arrow : ""));
        Global::user.avatar = c.avatar;
        UserProfile* profile = openProfile();
        // Forgets the sounds made while opening, so the list holds just the click of the arrow.
        engine::AudioEngine::instance().reset();
        if (c.arrow) {
            tapNamed(*profile->getFavTeamPanel(), c.arrow);
            EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kSoundClick});
        }
        // The index, the counter text and the logo are checked together, since all three must
        // follow one step.
        EXPECT_EQ(profile->getFavTeamIndex(), c.shown);
        EXPECT_EQ(profile->getIndexLabel()->getString(), std::to_string(c.shown) + " / 30");
        EXPECT_EQ(favTeamLogo(*profile), Avatar::getAvatar(c.shown));
    }
}

TEST_F(UserProfileServerTest, ConfirmSendsTheTeamOnceWaitsAndASuccessRebuildsWithTheNewAvatar) {
    // Avatar 7 and one step right make 8, the team the scripted server confirms.
    server.setAnswer(ID_UPDATE_USER_AVATAR, {avatarReply(ERR_SUCCESS, 8)});
    ASSERT_TRUE(session.connect());
    UserProfile* profile = openProfile();
    tapNamed(*profile->getFavTeamPanel(), "right");
    tapNamed(*profile->getFavTeamPanel(), "confirm");
    auto* confirm = dynamic_cast<engine::Button*>(profile->getFavTeamPanel()->getChildByName("confirm"));
    // The button is disabled by the tap itself, before the server has answered.
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(profile->getChildByTag(UserProfile::kTagSpinner)->isVisible());
    // A second tap while the first request is under way; the count below shows that it sent
    // nothing.
    tapOn(*confirm);
    ASSERT_TRUE(pumpUntilRequests(ID_UPDATE_USER_AVATAR, 1));
    EXPECT_EQ(server.requestCount(ID_UPDATE_USER_AVATAR), 1u) << "a disabled CONFIRM sends nothing more";

    torvinet::packet request = requestsOf(ID_UPDATE_USER_AVATAR).front();
    std::int32_t sentAvatar = 0;
    Serializer::updateUserAvatarReq(false, request, sentAvatar);
    EXPECT_EQ(sentAvatar, 8);
    EXPECT_EQ(Global::me()->avatar, 8);
    // Fetched through Global because success puts a new profile in place. The old pointer may be
    // compared from here on, but not followed.
    auto* rebuilt = dynamic_cast<UserProfile*>(Global::getNetworkedLayer());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, profile);
    EXPECT_EQ(rebuilt->getFavTeamIndex(), 8);
}

TEST_F(UserProfileTest, ARefusedTeamHidesTheSpinnerOnlyAndConfirmStaysDisabled) {
    UserProfile* profile = openProfile();
    tapNamed(*profile->getFavTeamPanel(), "confirm");
    // The refusal carries avatar 9, while the user keeps 7: the value in a failed reply must not
    // be stored.
    feed(avatarReply(ERR_DENIED, 9));
    EXPECT_EQ(Global::getNetworkedLayer(), profile);
    EXPECT_FALSE(profile->getChildByTag(UserProfile::kTagSpinner)->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::Button*>(profile->getFavTeamPanel()->getChildByName("confirm"))->isEnabled());
    EXPECT_EQ(Global::me()->avatar, 7);
}

TEST_F(UserProfileTest, AchievementsOpenWhenConnectedAndOtherwiseOfferTheSignInForThreeSeconds) {
    // The connection is scripted, and it changes further down while the same profile stays open,
    // so the state has to be read at each tap and not once at opening.
    platform::desktop::script().googleConnected = true;
    UserProfile* profile = openProfile();
    tapNamed(*profile, "achievements");
    EXPECT_EQ(platform::desktop::calls().achievementsShown, 1);
    EXPECT_FALSE(profile->getGoogleDialog()->isVisible());

    platform::desktop::script().googleConnected = false;
    tapNamed(*profile, "achievements");
    // Still one from the first tap: offering the sign-in does not open the achievements.
    EXPECT_EQ(platform::desktop::calls().achievementsShown, 1);
    CustDialogBox& dialog = *profile->getGoogleDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogText(dialog, CustDialogBox::kTagLine1), "Google Play not signed in.");
    EXPECT_EQ(dialogText(dialog, CustDialogBox::kTagLine2), "Sign in first and try again.");
    EXPECT_EQ(dialogText(dialog, CustDialogBox::kTagLeftCaption), "CANCEL");
    EXPECT_EQ(dialogText(dialog, CustDialogBox::kTagRightCaption), "SIGN IN");
    tapOn(*dialogPart(dialog, CustDialogBox::kTagRightButton));
    EXPECT_EQ(platform::desktop::calls().playSignIns, 1);
    // Stops a tenth of a second short of the limit, then adds the rest, which pins the hiding to
    // three seconds from both sides.
    engine.advance(UserProfile::kSignInDialogSeconds - 0.1);
    EXPECT_TRUE(dialog.isVisible());
    engine.advance(0.1);
    EXPECT_FALSE(dialog.isVisible());

    // The second way out: CANCEL hides the dialog at once, and the count of sign-ins stays at one.
    tapNamed(*profile, "achievements");
    ASSERT_TRUE(dialog.isVisible());
    tapOn(*dialogPart(dialog, CustDialogBox::kTagLeftButton));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(platform::desktop::calls().playSignIns, 1);
}

TEST_F(UserProfileTest, BackGoesHome) {
    UserProfile* profile = openProfile();
    // Leaves only the sound of the back button in the record.
    engine::AudioEngine::instance().reset();
    tapNamed(*profile, "back");
    // The new screen is looked for one frame after the tap.
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "MainMenu");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{kSoundStaple});
}

}  // namespace
