/*
 * Fixture for the wallet strip tests. It points the shared file lookup at the HD assets, signs in
 * a user with a known wallet and starts a screen with a background, then puts the lookup settings
 * back when the test ends. A test assigns makeBar's result to `bar` before using the helpers that
 * read nodes from it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "client/global_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particle_system.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "ui/golden_dump_test_support.hpp"
#include "ui/user_details.hpp"

// A signed-in session on a current screen, with the generated HD assets.
class UserDetailsTest : public SessionTest {
protected:
    UserDetailsTest() {
        engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
        engine::FileUtils::instance().setSearchPaths({"res/HD"});
        User user;
        user.id = 77;
        user.avatar = 3;
        Global::setUser(user);
        Global::rws = {{RewardType::TROPHIES, 1234}, {RewardType::COINS, 1234567}, {RewardType::STACKS, 50},
                       {RewardType::TICKETS, 7}};
        screen = startWith(TestScreen::create());
        screen->addChild(engine::Sprite::create(Tex::kHomescreenImg));
        screen->getChildren()[0]->setPosition(540, 960);
        // Clears the call log last, so effectsPlayed reports just what happens after the setup.
        engine::AudioEngine::instance().reset();
    }
    // The file lookup is a shared instance, so its old settings must return or later tests would
    // inherit these.
    ~UserDetailsTest() override {
        engine::FileUtils::instance().setResourceRoot(savedRoot);
        engine::FileUtils::instance().setSearchPaths(savedPaths);
    }

    // Adds the bar to the screen and runs one frame, but leaves `bar` for the caller to set.
    UserDetails* makeBar(bool trophies = true, bool tickets = true, bool cash = true, bool coins = true,
                         bool avatar = true) {
        UserDetails* made = UserDetails::create(trophies, tickets, cash, coins, avatar);
        EXPECT_NE(made, nullptr);
        screen->addChild(made);
        engine.stepFrames(1);
        return made;
    }
    engine::Node* part(const std::string& name) const { return bar->findByName(name); }
    // The name must belong to a Label, since the cast result is used directly.
    std::string text(const std::string& name) const { return dynamic_cast<engine::Label*>(part(name))->getString(); }
    // Looks at the bar's direct children in their order, so a newly appended burst is at the back.
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : bar->getChildren())
            if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(burst);
        return found;
    }
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& call : engine::AudioEngine::instance().calls())
            if (call.op == engine::AudioEngine::Op::PlayEffect) files.push_back(call.file);
        return files;
    }

    // Member initialisers run before the constructor body, so both fields capture the settings
    // before they are changed there.
    std::filesystem::path savedRoot = engine::FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths = engine::FileUtils::instance().searchPaths();
    TestScreen* screen = nullptr;
    UserDetails* bar = nullptr;
};
