/*
 * Checks sprites by their sizes in points, by what failed loads leave behind, and by the colours
 * they put on the screen. The drawing tests make small textures in memory, put the anchor at the
 * bottom-left corner so that the covered area is easy to work out, and sample single points of the
 * rendered image. Sample heights count upwards from the bottom, while texture rectangles count
 * down from the top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/sprite_frame_cache.hpp"
#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;

TEST_F(WidgetTest, SpriteSizeIsThePictureInPointsOnBothAssetSets) {
    for (const auto& [folder, scale] : {std::pair{"res/HD", 1.0f}, std::pair{"res/qHD", 0.5f}}) {
        SCOPED_TRACE(folder);
        use(folder);
        // The scale has to match the folder: the half-size picture is 450 pixels wide, and 450 /
        // 0.5 gives the same 900 points.
        engine.director().setContentScaleFactor(scale);
        Sprite* sprite = Sprite::create("dialog_box_text.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(900, 620));
        EXPECT_EQ(sprite->getTexture()->pixelsWide(), int(900 * scale));
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("nbaplayers/heads.plist"));
        Sprite* head = Sprite::createWithSpriteFrameName("playertile_player.png");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getContentSize(), Size(230, 230));
        // Dropped before the next pass, which loads the frames of its own folder.
        SpriteFrameCache::instance().removeSpriteFrames();
        // A crest cell of the 3 x 3 sheet, counted from the top-left corner.
        Sprite* crest = Sprite::create("crests.png");
        // Third column (2 x 130) of the second row. At scale 0.5 this is pixel 130, 65 with a 65
        // pixel side, which converts back without rounding loss.
        crest->setTextureRect(Rect(260, 130, 130, 130));
        EXPECT_EQ(crest->getContentSize(), Size(130, 130));
        EXPECT_EQ(crest->getTextureRect(), Rect(260, 130, 130, 130));
    }
}

TEST_F(WidgetTest, MissingPicturesGiveNoSpriteAndLeaveASpriteAsItWas) {
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* sprite = Sprite::create("button_blank.png");
    // Both setters fail on a sprite that has a picture; the size and the dumped name below must
    // still be those of the first one.
    EXPECT_FALSE(sprite->setTexture("no_such_picture.png"));
    EXPECT_FALSE(sprite->setSpriteFrame("no_such_frame.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(400, 130));
    EXPECT_EQ(test::dumpTree(sprite), "Sprite (0,0) [button_blank.png]\n");
}

TEST_F(WidgetTest, SpriteDrawsTheChosenPartOfItsPictureWhereItStands) {
    // 20 x 20 pixels: red, green / blue, white quadrants.
    TexturePtr quadrants = test::quadrantTexture("test/quadrants", 20);
    // A change to make to a fresh sprite, and the colours then expected just inside two opposite
    // corners.
    struct Case {
        std::string name;
        std::function<void(Sprite&)> change;
        std::uint32_t topLeft, bottomRight;
    };
    // Two opposite corners are enough to tell the flips apart: flipping across brings green and
    // blue there, flipping upside down blue and green. A single cell shows one colour at both.
    const std::vector<Case> cases{
        {"whole", [](Sprite&) {}, test::kRed, test::kWhite},
        {"flipped across", [](Sprite& s) { s.setFlippedX(true); }, test::kGreen, test::kBlue},
        {"flipped upside down", [](Sprite& s) { s.setFlippedY(true); }, test::kBlue, test::kGreen},
        {"top-right cell", [](Sprite& s) { s.setTextureRect(Rect(10, 0, 10, 10)); }, test::kGreen, test::kGreen},
        {"bottom-left cell", [](Sprite& s) { s.setTextureRect(Rect(0, 10, 10, 10)); }, test::kBlue, test::kBlue},
        {"stretched", [](Sprite& s) { s.setContentSize(Size(100, 100)); }, test::kRed, test::kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(quadrants);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(100, 100);
        c.change(*sprite);
        // Read after the change, since a texture rectangle or a set size alters it.
        const Size size = sprite->getContentSize();
        const Image image = test::renderTree(*sprite);
        // For a 20 x 20 sprite at 100, 100 the samples are 101, 119 and 119, 101, one point inside
        // the edges. The third, at 122, 101, lies past the right edge and must be background.
        EXPECT_EQ(test::colourAt(image, 101, 99 + size.height), c.topLeft);
        EXPECT_EQ(test::colourAt(image, 99 + size.width, 101), c.bottomRight);
        EXPECT_EQ(test::colourAt(image, 102 + size.width, 101), test::kBackground);
    }
}

TEST_F(WidgetTest, NineSliceKeepsItsCornersWhenStretched) {
    // 30 x 30 pixels: a red frame 10 wide around a green centre.
    Image framed(30, 30, test::kRed);
    // Only the red and green channels change; the others keep the values of the red fill.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) framed.pixel(x, y)[0] = 0, framed.pixel(x, y)[1] = 255;
    // Stored under a name, so that create can find it as it would a file.
    TextureCache::instance().addImage("test/framed", std::move(framed));
    // The rectangle is the stretchable centre; the 10 pixels left on each side are the border.
    NineSliceSprite* panel = NineSliceSprite::create("test/framed", Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    // Plain stretching would make the border 100 wide and 30 high, so the samples at 15, 45 and
    // 150, 75 would come out red instead of green.
    panel->setContentSize(Size(300, 90));
    panel->setAnchorPoint(Vec2(0, 0));
    // Frame 10 wide at the left, top and bottom whatever the size; the centre stretched.
    test::expectColours(test::renderTree(*panel), {{150, 45, test::kGreen},
                                                   {5, 45, test::kRed},
                                                   {15, 45, test::kGreen},
                                                   {150, 85, test::kRed},
                                                   {150, 75, test::kGreen},
                                                   {295, 5, test::kRed}});
    EXPECT_EQ(NineSliceSprite::create("no_such_picture.png"), nullptr);
}

}  // namespace
}  // namespace engine
