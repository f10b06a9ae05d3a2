// A picture of the trophy-rank pop-up for a person to look at; the behaviour is tested
// elsewhere.
#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "social/post_event_progress.hpp"
#include "ui/screen_test_support.hpp"

namespace {

using PostEventProgressGallery = ScreenTest;

// The count runs from 150, where PRO begins, to 450, which lies in ALL_PRO.
TEST_F(PostEventProgressGallery, RankGained) {
    Global::rws = {{RewardType::TROPHIES, 450}, {RewardType::COINS, 1500}, {RewardType::STACKS, 80},
                   {RewardType::TICKETS, 3}};
    PostEventProgress* popup = PostEventProgress::create();
    ASSERT_NE(popup, nullptr);
    popup->setTrophies(UserRank::PRO, UserRank::ALL_PRO);
    start(popup);
    // The sequence takes 1 s of counting, 1 s of waiting and 2 s of fading, so at 4.5 s the
    // picture shows it finished.
    engine.advance(4.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/post_event_progress.png", {0.5f}));
}

// With equal ranks the plain picture and the line about missing trophies appear.
TEST_F(PostEventProgressGallery, NoRankGained) {
    Global::rws = {{RewardType::TROPHIES, 800}, {RewardType::COINS, 1500}};
    PostEventProgress* popup = PostEventProgress::create();
    ASSERT_NE(popup, nullptr);
    popup->setTrophies(UserRank::ALL_PRO, UserRank::ALL_PRO);
    start(popup);
    // That line waits 2 s and fades for 2 s, so it is fully opaque by now.
    engine.advance(4.5);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/post_event_progress_norank.png", {0.5f}));
}

}  // namespace
