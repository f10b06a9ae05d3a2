/*
 * Opens the profile once with each panel, then slides the settings open over the chooser, and
 * saves a picture of each state. The checks prove only that the pictures could be saved, not what
 * they show.
 */
#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "social/settings_panel.hpp"
#include "social/user_profile_test_support.hpp"

// Pictures of the own profile, written to the gallery for a look.
namespace {

using UserProfileGalleryTest = UserProfileTest;

TEST_F(UserProfileGalleryTest, NamePanelChooserAndOpenSettings) {
    openProfile(true);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/user_profile_name.png", {0.5f}));

    UserProfile* profile = openProfile(false);
    engine.advance(0.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/user_profile_chooser.png", {0.5f}));

    tapOn(*profile->getSettingsPanel()->getSettingsButton());
    // Advancing by the whole slide time catches the panel at the end of its movement.
    engine.advance(SettingsPanel::kSlideSeconds);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/user_profile_settings.png", {0.5f}));
}

}  // namespace
