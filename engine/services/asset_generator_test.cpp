#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/services/file_utils.hpp"
#include "engine/services/font_cache.hpp"
#include "engine/services/generated_assets_test_support.hpp"
#include "engine/services/image.hpp"
#include "engine/services/sprite_frame_cache.hpp"

namespace engine {
namespace {

// The font, frame and texture caches are shared by the whole process, so they are emptied after
// each test to keep one test's assets out of the next. This happens before the base class's own
// teardown.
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
    // The odd height shows the rounding: 157 halves to 78.5 and becomes 79.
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

TEST_F(GeneratedAssetsTest, SheetFramesFollowTheResolutionAndBitmapFontsAreOneFileForBoth) {
    // The loop value is also the divisor for the expected frame width: 230 at HD and 115 at qHD.
    for (int half : {1, 2}) {
        use(half == 1 ? "res/HD" : "res/qHD");
        // Frames from the previous pass are dropped first, so the lookup below can only find what
        // this resolution's sheet supplies.
        SpriteFrameCache::instance().removeSpriteFrames();
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("nbaplayers/heads.plist"));
        auto frame = SpriteFrameCache::instance().getSpriteFrameByName("playertile_player.png");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->rect.width, 230 / half);
    }
    for (const char* name : {"fonts/AvenirNextLTPro-BoldItalic.fnt", "fonts/Gotham-Light.fnt", "fonts/Gotham-Medium.fnt"}) {
        use("res/HD");
        // The raw bytes of the font description and its page picture are kept at HD and compared
        // with what the same names give at qHD, so any difference between the two fails.
        const auto hdText = FileUtils::instance().readFile(name);
        const auto hdPage = FileUtils::instance().readFile(std::filesystem::path(name).replace_extension(".png"));
        ASSERT_TRUE(hdText && hdPage) << name;
        auto hd = FontCache::instance().bitmap(name);
        ASSERT_TRUE(hd && hd->glyph('M')) << name;
        use("res/qHD");
        EXPECT_EQ(FileUtils::instance().readFile(name), hdText) << name;
        EXPECT_EQ(FileUtils::instance().readFile(std::filesystem::path(name).replace_extension(".png")), hdPage) << name;
    }
}

TEST_F(GeneratedAssetsTest, TrueTypeFontsAreThereUnderTheNamesAsked) {
    for (const char* name : {"fonts/Agency_FB_Bold.ttf", "fonts/HelveticaNeueLTStd-BdCn.otf", "fonts/Helvetica-Condensed.otf"})
        EXPECT_TRUE(FontCache::instance().ttf(name, 40.0f)) << name;
    for (const char* name : {"particles/collect_cash.plist", "animations/user_avatar.json", "animations/user_avatar.atlas"})
        EXPECT_TRUE(FileUtils::instance().isFileExist(name)) << name;
}

TEST_F(GeneratedAssetsTest, PlaceholdersCarryTheirNameSmallInTheTopLeftCornerInAColourOfTheirOwn) {
    auto a = Image::load("playertile_owner_gold.png");
    auto b = Image::load("playertile_owner_ruby.png");
    ASSERT_TRUE(a && b);
    // Copies the four channel bytes out, so that two pixels compare by value and not by address.
    auto pixel = [](const Image& image, int x, int y) {
        const std::uint8_t* p = image.pixel(x, y);
        return std::vector<std::uint8_t>(p, p + 4);
    };
    // The centre lies well away from the printed name, so this compares the fill colours.
    EXPECT_NE(pixel(*a, a->width / 2, a->height / 2), pixel(*b, b->width / 2, b->height / 2));

    // The name: near-white ink (no fill colour comes close), one line of small type in the
    // top-left corner, nothing across the middle.
    struct Case {
        const char* resolution;
        int typeSize;
    };
    for (const char* name : {"homescreen_background.png", "button_blank.png", "playertile_owner_gold.png"}) {
        for (const Case& c : {Case{"res/HD", 20}, Case{"res/qHD", 10}}) {
            use(c.resolution);
            auto image = Image::load(name);
            ASSERT_TRUE(image) << name;
            // The bounds start inside out so that the first ink pixel sets them all; bottom stays
            // at -1 if there is none, which the check after the scan relies on.
            int top = image->height, bottom = -1, left = image->width;
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x) {
                    const std::uint8_t* p = image->pixel(x, y);
                    // A pixel counts as ink only if its darkest colour channel is at least 240,
                    // which rules out strong fill colours with one or two bright channels.
                    if (std::min({p[0], p[1], p[2]}) < 240) continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                }
            ASSERT_GE(bottom, 0) << name << " at " << c.resolution << ": no name printed";
            // Allows 1.3 times the type size, 26 rows at HD and 13 at qHD: room for ascenders and
            // descenders but not for a second line.
            EXPECT_LE(bottom - top + 1, c.typeSize * 13 / 10) << name << " at " << c.resolution;
            // Together with the left bound this ties the name to the corner: its last row is in
            // the top quarter and its first column in the left eighth.
            EXPECT_LT(bottom, image->height / 4) << name << " at " << c.resolution;
            EXPECT_LT(left, image->width / 8) << name << " at " << c.resolution;
        }
    }
}

}  // namespace
}  // namespace engine
