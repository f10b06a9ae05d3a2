#include <gtest/gtest.h>

#include "engine/services/font_cache.hpp"
#include "engine/services/generated_assets_for_tests.hpp"
#include "engine/services/image.hpp"
#include "engine/services/sprite_frame_cache.hpp"

namespace engine {
namespace {

class GeneratedAssetsTest : public testing::GeneratedAssets {
protected:
    void TearDown() override {
        FontCache::instance().clear();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        GeneratedAssets::TearDown();
    }
};

TEST_F(GeneratedAssetsTest, PicturesHaveTheirDesignSizeAtHdAndHalfAtQhd) {
    // Half of an odd size rounds up.
    struct Case {
        const char* name;
        int hdWidth, hdHeight, qhdWidth, qhdHeight;
    };
    const Case cases[] = {{"homescreen_background.png", 1080, 1920, 540, 960},
                          {"intro_screen.jpg", 1080, 1920, 540, 960},
                          {"crests.png", 390, 390, 195, 195},
                          {"bottom_menu_chat_pressed.png", 216, 157, 108, 79},
                          {"nba_logos/atl.png", 200, 200, 100, 100}};
    for (const auto& c : cases) {
        use("res/HD");
        auto hd = Image::load(c.name);
        use("res/qHD");
        auto qhd = Image::load(c.name);
        ASSERT_TRUE(hd && qhd) << c.name;
        EXPECT_EQ(hd->width, c.hdWidth) << c.name;
        EXPECT_EQ(hd->height, c.hdHeight) << c.name;
        EXPECT_EQ(qhd->width, c.qhdWidth) << c.name;
        EXPECT_EQ(qhd->height, c.qhdHeight) << c.name;
    }
}

TEST_F(GeneratedAssetsTest, SheetFramesAndBitmapFontsFollowTheResolution) {
    for (int half : {1, 2}) {
        use(half == 1 ? "res/HD" : "res/qHD");
        SpriteFrameCache::instance().removeSpriteFrames();
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("nbaplayers/heads.plist"));
        auto frame = SpriteFrameCache::instance().getSpriteFrameByName("playertile_player.png");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect.width, 230 / half);

        auto font = FontCache::instance().bitmap("fonts/Gotham-Medium.fnt");
        ASSERT_TRUE(font);
        ASSERT_TRUE(font->glyph('M'));
        EXPECT_GT(font->lineHeight(), 108.0f / static_cast<float>(half));
    }
    use("res/HD");
    auto hd = FontCache::instance().bitmap("fonts/Gotham-Medium.fnt");
    use("res/qHD");
    auto qhd = FontCache::instance().bitmap("fonts/Gotham-Medium.fnt");
    EXPECT_NEAR(hd->lineWidth("RECONNECT"), 2.0f * qhd->lineWidth("RECONNECT"), 12.0f);
}

TEST_F(GeneratedAssetsTest, TrueTypeFontsAreThereUnderTheNamesAsked) {
    for (const char* name : {"fonts/Agency_FB_Bold.ttf", "fonts/HelveticaNeueLTStd-BdCn.otf", "fonts/Helvetica-Condensed.otf"})
        EXPECT_TRUE(FontCache::instance().ttf(name, 40.0f)) << name;
    for (const char* name : {"particles/collect_cash.plist", "animations/user_avatar.json", "animations/user_avatar.atlas"})
        EXPECT_TRUE(FileUtils::instance().isFileExist(name)) << name;
}

TEST_F(GeneratedAssetsTest, PlaceholdersCarryALabelInAColourOfTheirOwn) {
    auto a = Image::load("playertile_owner_gold.png");
    auto b = Image::load("playertile_owner_ruby.png");
    ASSERT_TRUE(a && b);
    auto centre = [](const Image& image, int x, int y) {
        const std::uint8_t* p = image.pixel(x, y);
        return std::vector<std::uint8_t>(p, p + 4);
    };
    EXPECT_NE(centre(*a, 10, 10), centre(*b, 10, 10));
    // Somewhere along the middle row the white label shows.
    bool white = false;
    for (int x = 0; x < a->width; ++x) white = white || centre(*a, x, a->height / 2) == std::vector<std::uint8_t>{255, 255, 255, 255};
    EXPECT_TRUE(white);
}

}  // namespace
}  // namespace engine
