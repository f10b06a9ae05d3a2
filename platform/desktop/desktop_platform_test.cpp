/*
 * Plays the desktop host against the game's platform helpers. Tests set facts and scripted
 * answers, call the helpers as the game would, deliver later outcomes with the finish functions,
 * and read back the recorded calls. Sign-in has two steps: the helper call records the request,
 * and its outcome arrives only when the matching finish function runs.
 */
#include "platform/desktop/desktop_platform.hpp"

#include <gtest/gtest.h>

#include "platform/facebook_helper.hpp"
#include "platform/google_sign_in.hpp"
#include "platform/platform_helper.hpp"

namespace {

using platform::desktop::calls;
using platform::desktop::deviceFacts;
using platform::desktop::script;

// Facts, script, calls and callbacks are shared by the whole process. Resetting on both sides
// keeps each test independent, and also drops callbacks that capture a test's local variables.
class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { platform::desktop::reset(); }
    void TearDown() override { platform::desktop::reset(); }
};

TEST_F(DesktopPlatformTest, DeviceFactsAreWhatTheHostConfigured) {
    // The values follow the declaration order of DeviceFacts. Five neighbouring fields after the
    // version are strings too, so a swap would compile and only show in the checks below.
    deviceFacts() = {"2.4.1", "Europe/Oslo", "NO", "uuid-1", "model-x", "device-7", 3072};
    EXPECT_EQ(PlatformHelper::getBundleVersion(), "2.4.1");
    EXPECT_EQ(PlatformHelper::getTimezone(), "Europe/Oslo");
    EXPECT_EQ(PlatformHelper::getCountryCode(), "NO");
    EXPECT_EQ(PlatformHelper::getUUID(), "uuid-1");
    EXPECT_EQ(PlatformHelper::getDeviceModel(), "model-x");
    EXPECT_EQ(PlatformHelper::getDeviceID(), "device-7");
    EXPECT_EQ(PlatformHelper::getPhysicalMemoryMB(), 3072);
    // This one is a constant in the code and does not follow the configured facts.
    EXPECT_EQ(PlatformHelper::getBuildVersion(), "8761993");
}

TEST_F(DesktopPlatformTest, FacebookLoginOutcomeReachesTheStoredCallback) {
    std::vector<bool> outcomes;
    FacebookHelper::login([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(calls().facebookLogins, 1);
    EXPECT_TRUE(outcomes.empty()) << "the outcome comes later, as on the device";

    // One login call receives both outcomes: the callback stays stored after the failure, so the
    // later success reaches it as well.
    platform::desktop::finishFacebookLogin(false);
    EXPECT_FALSE(FacebookHelper::isLoggedIn());
    platform::desktop::finishFacebookLogin(true);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(FacebookHelper::isLoggedIn());

    FacebookHelper::logout();
    EXPECT_FALSE(FacebookHelper::isLoggedIn());
    EXPECT_EQ(calls().facebookLogouts, 1);
}

TEST_F(DesktopPlatformTest, FriendListReachesTheLatestCallback) {
    std::vector<std::uint64_t> first;
    std::vector<std::uint64_t> second;
    // Only one friend callback is kept. The second fetch replaces the first, whose list stays
    // empty, yet both fetches are counted.
    FacebookHelper::fetchFriends([&](bool, const std::vector<std::uint64_t>& ids) { first = ids; });
    FacebookHelper::fetchFriends([&](bool ok, const std::vector<std::uint64_t>& ids) {
        EXPECT_TRUE(ok);
        second = ids;
    });
    platform::desktop::finishFriendFetch(true, {10, 20});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::uint64_t>{10, 20}));
    EXPECT_EQ(calls().friendFetches, 2);
}

TEST_F(DesktopPlatformTest, ScriptedFacebookAnswers) {
    script().facebookAccessToken = "EAAB";
    script().facebookLoginPermissions = true;
    EXPECT_EQ(FacebookHelper::accessToken(), "EAAB");
    EXPECT_TRUE(FacebookHelper::loginPermissions());
    // Left out of the script above, so it keeps its default of false.
    EXPECT_FALSE(FacebookHelper::allPermissions());
}

TEST_F(DesktopPlatformTest, GoogleRetryAfterAFailureCanSucceed) {
    ASSERT_TRUE(GoogleSignInInterface::showGoogleSignIn());
    platform::desktop::finishGoogleSignIn(false, "", "cancelled");
    // The state reads 1 after a failure, 0 once a new attempt has started and 2 after a success.
    EXPECT_EQ(GoogleSignInInterface::state, 1);
    EXPECT_FALSE(GoogleSignInInterface::isGoogleConnected());

    ASSERT_TRUE(GoogleSignInInterface::showGoogleSignIn());
    // Starting again clears the earlier result and its "cancelled" text, so a stale failure cannot
    // be taken for the outcome of the new attempt.
    EXPECT_EQ(GoogleSignInInterface::state, 0);
    EXPECT_EQ(GoogleSignInInterface::status, "");
    platform::desktop::finishGoogleSignIn(true, "g-token", "ok");
    EXPECT_EQ(GoogleSignInInterface::state, 2);
    EXPECT_EQ(GoogleSignInInterface::token, "g-token");
    EXPECT_EQ(GoogleSignInInterface::status, "ok");
    EXPECT_TRUE(GoogleSignInInterface::isGoogleConnected());
    EXPECT_EQ(calls().googleSignIns, 2);
}

TEST_F(DesktopPlatformTest, GoogleSignInThatDoesNotStart) {
    script().googleSignInStarts = false;
    EXPECT_FALSE(GoogleSignInInterface::showGoogleSignIn());
}

TEST_F(DesktopPlatformTest, AchievementsAndEmailAreRecorded) {
    GoogleSignInInterface::showAchievements();
    GoogleSignInInterface::startGooglePlaySignin();
    GoogleSignInInterface::unlockAchievement("ach_1");
    EXPECT_TRUE(PlatformHelper::startEmail("help@qelp.io", "Feedback", "/tmp/log.txt"));
    // An email that does not open is still recorded, hence two entries below although the second
    // call returned false.
    script().emailOpens = false;
    EXPECT_FALSE(PlatformHelper::startEmail("a", "b", "c"));

    EXPECT_EQ(calls().achievementsShown, 1);
    EXPECT_EQ(calls().playSignIns, 1);
    EXPECT_EQ(calls().unlockedAchievements, (std::vector<std::string>{"ach_1"}));
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(calls().emails.size(), 2u);
    EXPECT_EQ(calls().emails[0].recipient, "help@qelp.io");
    EXPECT_EQ(calls().emails[0].subject, "Feedback");
    EXPECT_EQ(calls().emails[0].attachmentPath, "/tmp/log.txt");
}

TEST_F(DesktopPlatformTest, ResetForgetsEverything) {
    deviceFacts().timezone = "Asia/Tokyo";
    script().facebookLoggedIn = true;
    bool called = false;
    FacebookHelper::login([&](bool) { called = true; });
    GoogleSignInInterface::showGoogleSignIn();
    platform::desktop::finishGoogleSignIn(true, "t", "s");

    platform::desktop::reset();
    // The reset dropped the stored callback, so this outcome must pass without reaching anyone and
    // without failing for lack of a receiver.
    platform::desktop::finishFacebookLogin(true);
    EXPECT_FALSE(called);
    EXPECT_EQ(PlatformHelper::getTimezone(), "UTC");
    EXPECT_EQ(calls().googleSignIns, 0);
    // The Google outcome is kept apart from the facts, script and calls, so its clearing is
    // checked separately.
    EXPECT_EQ(GoogleSignInInterface::state, 0);
    EXPECT_EQ(GoogleSignInInterface::token, "");
}

}  // namespace
