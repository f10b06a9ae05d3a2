/*
 * Taps five spots of the top bar and checks the type of screen each opens, which end a shop opens
 * at, and the first sound played. Every case builds its own screen and bar, so no tap depends on
 * where the previous one led.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "collection/shop_screen.hpp"
#include "game/game_test_support.hpp"
#include "shell/main_menu.hpp"
#include "social/user_profile.hpp"
#include "ui/user_details_test_support.hpp"

namespace {

using UserDetailsRoutesTest = WithGameRoutes<UserDetailsTest>;

// Whether a sprite of the picture lies anywhere under root.
bool showsPicture(const engine::Node* root, const std::string& picture) {
    // The search is depth first, counts root itself and stops at the first match. Root must not be
    // null, since its children are read.
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(root); sprite && sprite->getPictureName() == picture)
        return true;
    for (const engine::Node* child : root->getChildren())
        if (showsPicture(child, picture)) return true;
    return false;
}

TEST_F(UserDetailsRoutesTest, EachIndicatorOpensItsScreen) {
    struct Case {
        engine::Vec2 at;
        std::type_index screen;
        // Compared only when a ShopScreen opens; in the MainMenu and UserProfile rows the false is
        // just a filler.
        bool atBottom;
        const std::string& sound;
    };
    const Case cases[] = {
        {{290, 1850}, typeid(ShopScreen), true, kSoundClick},
        {{520, 1850}, typeid(ShopScreen), false, kSoundClick},
        {{860, 1850}, typeid(ShopScreen), true, kSoundClick},
        {{540, 1640}, typeid(MainMenu), false, kSoundClick},
        {{100, 1850}, typeid(UserProfile), false, kSoundStaple},
    };
    for (const Case& c : cases) {
        screen = TestScreen::create();
        Global::replaceScene(screen);
        bar = makeBar();
        // Sounds left from an earlier case would otherwise come first in the list, and the check
        // on its front would judge the wrong tap.
        engine::AudioEngine::instance().reset();
        engine.tap(c.at);
        NetworkedLayer* opened = Global::getNetworkedLayer();
        ASSERT_NE(opened, screen) << c.screen.name();
        EXPECT_EQ(std::type_index(typeid(*opened)), c.screen);
        if (auto* shop = dynamic_cast<ShopScreen*>(opened)) {
            EXPECT_EQ(shop->openAtBottom, c.atBottom) << c.at.x;
        }
        if (dynamic_cast<MainMenu*>(opened)) {
            EXPECT_TRUE(showsPicture(opened, "home_ranks.jpg")) << "the rank levels";
        }
        const std::vector<std::string> played = effectsPlayed();
        ASSERT_FALSE(played.empty()) << c.screen.name();
        EXPECT_EQ(played.front(), c.sound) << "the tap's own sound, before anything the new screen plays";
        engine.stepFrames(1);
    }
}

}  // namespace
