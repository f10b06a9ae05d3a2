/*
 * Follows the buttons of the profile's settings panel to the real screens behind them. Each test
 * first opens the profile and slides the panel up, then taps a named button and steps a frame so
 * that the new screen becomes current.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/button.hpp"
#include "game/game_test_support.hpp"
#include "shell/credits.hpp"
#include "shell/link_devices.hpp"
#include "social/settings_panel.hpp"
#include "social/user_profile.hpp"

namespace {

using ProfileRoutesTest = WithGameRoutes<ScreenTest>;

// The profile with its settings panel slid up.
UserProfile* openSettings(engine::test::EngineHarness& engine) {
    Global::routes.userProfile.open();
    engine.stepFrames(1);
    auto* profile = dynamic_cast<UserProfile*>(Global::getNetworkedLayer());
    // Null tells the caller that the route did not lead to a profile; both tests assert on it
    // before using the panel.
    if (!profile) return nullptr;
    const engine::Node& button = *profile->getSettingsPanel()->getSettingsButton();
    // Taps take world coordinates, so the button's own centre is converted first.
    engine.tap(button.convertToWorldSpace({button.getContentSize().width / 2, button.getContentSize().height / 2}));
    // Waits out the whole slide, so that the panel's buttons are at rest when the tests tap them.
    engine.advance(SettingsPanel::kSlideSeconds);
    return profile;
}

TEST_F(ProfileRoutesTest, TheSettingsOpenTheCreditsWhoseBackButtonReturnsToANewProfile) {
    UserProfile* profile = openSettings(engine);
    ASSERT_NE(profile, nullptr);
    tapOn(*profile->getSettingsPanel()->getBackground()->getChildByName("credits"));
    engine.stepFrames(1);
    ASSERT_NE(dynamic_cast<Credits*>(Global::getNetworkedLayer()), nullptr);

    engine.tap({120, 1800});
    engine.stepFrames(1);
    auto* again = dynamic_cast<UserProfile*>(Global::getNetworkedLayer());
    ASSERT_NE(again, nullptr);
    // One screen height below the origin is the panel's hidden position, which shows that the
    // profile is a fresh one and not the one left with its panel up.
    EXPECT_EQ(again->getSettingsPanel()->getPosition().y, -again->getVisibleSize().height) << "parked again";
}

TEST_F(ProfileRoutesTest, TheSettingsOpenDeviceLinking) {
    UserProfile* profile = openSettings(engine);
    ASSERT_NE(profile, nullptr);
    tapOn(*profile->getSettingsPanel()->getBackground()->getChildByName("linkDevice"));
    engine.stepFrames(1);
    EXPECT_NE(dynamic_cast<LinkDevices*>(Global::getNetworkedLayer()), nullptr);
}

}  // namespace
