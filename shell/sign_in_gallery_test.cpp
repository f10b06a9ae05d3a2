// Pictures of the sign-in screens for a person to look at; the behaviour is tested elsewhere.
#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "shell/create_account.hpp"
#include "shell/login.hpp"
#include "shell/sign_in_test_support.hpp"

namespace {

using SignInGallery = SignInSession;

// Walks from the login screen to the team picker by taps, saving a picture at each stop. It checks
// that the pictures could be saved, not what they show.
TEST_F(SignInGallery, LoginChoicesAndTeamPicker) {
    start(Login::create());
    engine.advance(4.0);
    engine.tap(sign_in_taps::kStart);
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/login_choices.png", {0.5f}));

    engine.tap(sign_in_taps::kGuest);
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/login_guest_warning.png", {0.5f}));

    engine.tap(sign_in_taps::kDialogRightButton);
    engine.stepFrames(1);
    // Taps go to fixed positions, so a missed button would otherwise save a picture of the wrong
    // screen.
    ASSERT_NE(current<CreateAccount>(), nullptr);
    engine.stepFrames(1);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/team_picker.png", {0.5f}));
}

}  // namespace
