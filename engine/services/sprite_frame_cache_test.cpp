/*
 * Exercises the frame cache with sheets written to a temporary folder and with a generated asset
 * sheet. The frame and texture caches are process-wide, so the fixture empties both after each
 * test; otherwise leftover frames would upset the frameCount() checks. writeSheet() overwrites the
 * same two files on each call, which lets one test try several sheet texts in turn.
 */
#include "engine/services/sprite_frame_cache.hpp"

#include <gtest/gtest.h>

#include "engine/services/generated_assets_test_support.hpp"
#include "engine/services/temp_dir_test_support.hpp"

namespace engine {
namespace {

class SpriteFrameCacheTest : public testing::GeneratedAssets {
protected:
    void SetUp() override {
        GeneratedAssets::SetUp();
        // Makes "sheets/pics.plist" resolve inside the temporary folder.
        FileUtils::instance().addSearchPath(dir_.path().string());
    }
    void TearDown() override {
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        GeneratedAssets::TearDown();
    }
    void writeSheet(const std::string& text) {
        std::filesystem::create_directories(dir_ / "sheets");
        // The 200 by 100 size decides which rectangles in the tests fit.
        ASSERT_TRUE(Image(200, 100).save(dir_ / "sheets/pics.png"));
        ASSERT_TRUE(FileUtils::writeFile(dir_ / "sheets/pics.plist", text));
    }

    testing::TempDir dir_;
    SpriteFrameCache& cache_ = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, LoadsFramesOnTheSheetPictureAndSkipsBadOnes) {
    // The second frame ends exactly at the right edge, 100 + 100 = 200, and is kept. "outside.png"
    // needs 100 pixels where 200 - 150 leaves 50, "negative.png" starts left of the picture, and
    // "short.png" fails in the parser.
    writeSheet(
        "vantry-sheet 1\n"
        "# heads of the day\n"
        "texture pics.png\n"
        "frame ann_lee_head.png 0 0 100 100\n"
        "frame bo_kim_head.png 100 0 100 100\n"
        "frame outside.png 150 0 100 100\n"
        "frame negative.png -1 0 10 10\n"
        "frame short.png 1 2\n");
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("sheets/pics.plist"));

    auto frame = cache_.getSpriteFrameByName("bo_kim_head.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect, (PixelRect{100, 0, 100, 100}));
    ASSERT_TRUE(frame->texture);
    EXPECT_EQ(frame->texture->pixelsWide(), 200);
    // Compares pointers: frames of one sheet share a single texture.
    EXPECT_EQ(frame->texture, cache_.getSpriteFrameByName("ann_lee_head.png")->texture);
    EXPECT_EQ(cache_.frameCount(), 2u);
    for (const char* bad : {"outside.png", "negative.png", "short.png"}) EXPECT_FALSE(cache_.getSpriteFrameByName(bad));
}

TEST_F(SpriteFrameCacheTest, MissingSheetsPicturesOrHeadersFail) {
    EXPECT_FALSE(cache_.addSpriteFramesWithFile("sheets/none.plist"));
    // The frame line itself is valid, but the missing picture stops the load before any frame is
    // stored.
    writeSheet("vantry-sheet 1\ntexture gone.png\nframe a.png 0 0 1 1\n");
    EXPECT_FALSE(cache_.addSpriteFramesWithFile("sheets/pics.plist"));
    writeSheet("<plist>\n");
    EXPECT_FALSE(cache_.addSpriteFramesWithFile("sheets/pics.plist"));
    EXPECT_EQ(cache_.frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, FramesAreAddedRemovedAndCleared) {
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("nbaplayers/heads.plist"));
    auto placeholder = cache_.getSpriteFrameByName("playertile_player.png");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->rect, (PixelRect{0, 0, 230, 230}));

    // The same frame now sits under two names, and removing one must leave the other.
    cache_.addSpriteFrame(placeholder, "ann_lee_head.png");
    EXPECT_EQ(cache_.getSpriteFrameByName("ann_lee_head.png"), placeholder);
    cache_.removeSpriteFrameByName("ann_lee_head.png");
    EXPECT_FALSE(cache_.getSpriteFrameByName("ann_lee_head.png"));
    EXPECT_TRUE(cache_.getSpriteFrameByName("playertile_player.png"));
    cache_.removeSpriteFrames();
    EXPECT_EQ(cache_.frameCount(), 0u);
}

}  // namespace
}  // namespace engine
