// Pictures of the replay's game sheets for a person to look at; the behaviour is tested
// elsewhere.
#include <gtest/gtest.h>

#include "collection/card_pack_test_support.hpp"
#include "collection/crate_collect.hpp"
#include "collection/crate_collect_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "foundation/tex.hpp"

namespace {

using namespace replay_test;

// The signed-in id is set in the constructor, before a test body builds a sheet, because the sheet
// picks its first column by that id.
class ReplaySheetGallery : public CollectionScreenTest {
protected:
    ReplaySheetGallery() {
        Global::user.id = kMe;
        Tex::preloadSpritesheets(Sport::NBA);
    }
};

TEST_F(ReplaySheetGallery, BattleSheet) {
    // The totals 85.4 and 85.1 share the whole part 85, so this battle shows them with their
    // decimals.
    GameSummary battle = game(
        1, GAME_STYLE_EXHIBITION,
        {player(kMe, 85.4f, {lot("Lee", 32.0f, 1.5f), lot("Park", 24.5f), lot("Stone", 18.0f, 1.2f), lot("Vance", 11.0f)}, 0),
         player(kRival, 85.1f, {lot("Ford", 30.0f, 1.3f), lot("Gray", 28.0f), lot("Hale", 15.5f), lot("Ibsen", 11.6f)})});
    CrateCollect* replay = start(CrateCollect::create({{4, event(4, -10, {battle, battle})}}));
    ASSERT_NE(replay, nullptr);
    // Three seconds outlasts the count-ups and the teaser, so the picture holds the finished
    // sheet.
    engine.advance(3.0);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/replay_battle_sheet.png", {0.5f}));
}

TEST_F(ReplaySheetGallery, FiveOnFiveSheet) {
    // Slots 1 to 5 pair the rows, and the values give all three results: 32 x 1.5 = 48 beats 30 x
    // 1.3 = 39, 14.5 loses to 28, and 11 ties with 11.
    GameSummary fiveOnFive = game(
        1, GAME_STYLE_HEAD_TO_HEAD,
        {player(kMe, 96.0f,
                {lot("Lee", 32.0f, 1.5f, 1), lot("Park", 14.5f, 1.0f, 2), lot("Stone", 18.0f, 1.2f, 3),
                 lot("Vance", 11.0f, 1.0f, 4), lot("Wolfe", 9.0f, 1.0f, 5)},
                0),
         player(kRival, 81.0f,
                {lot("Ford", 30.0f, 1.3f, 1), lot("Gray", 28.0f, 1.0f, 2), lot("Hale", 15.5f, 1.0f, 3),
                 lot("Ibsen", 11.0f, 1.0f, 4), lot("Jones", 4.0f, 1.0f, 5)})});
    CrateCollect* replay = start(CrateCollect::create({{4, event(4, -10, {fiveOnFive})}}));
    ASSERT_NE(replay, nullptr);
    // The result banners come at about 2.5 s, so a shorter wait would leave them out of the
    // picture.
    engine.advance(3.0);
    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/replay_5v5_sheet.png", {0.5f}));
}

}  // namespace
