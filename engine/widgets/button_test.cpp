/*
 * Tests a button's sizing, its dump text, the picture drawn for each state, and tint and opacity.
 * The drawing tests register small solid textures, run a scene so that touches can reach the
 * widgets, render the tree to an image and read single pixels. A pixel's colour then tells which
 * picture was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/testing/tree_dump.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;

TEST_F(WidgetTest, ButtonTakesItsSizeFromTheNormalPictureUntilASizeIsSet) {
    // The pressed picture does not exist: creation must still succeed and leave that slot with an
    // empty name.
    Button* button = Button::create("button_blank.png", "missing_pressed.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(400, 130));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getPictureName(ButtonPicture::Normal), "button_blank.png");
    EXPECT_EQ(button->getPictureName(ButtonPicture::Pressed), "");

    // No size has been set explicitly yet, so a new normal picture still resizes the button.
    button->loadPicture(ButtonPicture::Normal, "home_progress.png");
    EXPECT_EQ(button->getContentSize(), Size(360, 110));
    button->setContentSize(Size(50, 60));
    // The explicit size must survive loading a normal picture whose own size is 400 x 130.
    button->loadPictures("button_blank.png", "", "");
    EXPECT_EQ(button->getContentSize(), Size(50, 60));
}

TEST_F(WidgetTest, ButtonPicturesAndTitleAreNotChildren) {
    Button* button = Button::create("button_blank.png", "button_blank.png", "button_blank.png");
    button->setTitleText("OK");
    button->setTitleFont("fonts/Agency_FB_Bold.ttf", 40);
    button->setEnabled(false);
    EXPECT_EQ(button->getChildrenCount(), 0u);
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleLabel()->getFontName(), "fonts/Agency_FB_Bold.ttf");
    EXPECT_EQ(button->getTitleLabel()->getFontSize(), 40);
    // All three slots are filled, yet the dump names just the normal picture, then the quoted
    // title and the state word.
    EXPECT_EQ(test::dumpTree(button), "Button (0,0) [button_blank.png \"OK\" disabled]\n");
}

TEST_F(WidgetTest, ButtonDrawsThePictureOfItsState) {
    test::solidTexture("test/normal", 40, 40, test::kRed);
    test::solidTexture("test/pressed", 40, 40, test::kGreen);
    test::solidTexture("test/disabled", 40, 40, test::kBlue);
    Layer* layer = Layer::create();
    Button* full = Button::create("test/normal", "test/pressed", "test/disabled");
    full->setPosition(100, 100);
    Button* normalOnly = Button::create("test/normal");
    normalOnly->setPosition(300, 100);
    layer->addChild(full);
    layer->addChild(normalOnly);
    engine.runScene(layer);

    struct State {
        std::string name;
        bool enabled;
        bool pressed;
        std::uint32_t full, normalOnly;
    };
    // The second button has a normal picture alone, so it is expected to stay red in every state
    // through the fallback in shownPicture().
    const std::vector<State> states{
        {"idle", true, false, test::kRed, test::kRed},
        {"pressed", true, true, test::kGreen, test::kRed},
        {"disabled", false, false, test::kBlue, test::kRed},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        full->setEnabled(s.enabled);
        normalOnly->setEnabled(s.enabled);
        if (s.pressed) {
            // Separate touch ids hold both buttons down at the same time, so one rendered image
            // covers both.
            engine.touchBegan(Vec2(100, 100), 0);
            engine.touchBegan(Vec2(300, 100), 1);
        }
        const Image image = test::renderTree(*layer);
        EXPECT_EQ(test::colourAt(image, 100, 100), s.full);
        EXPECT_EQ(test::colourAt(image, 300, 100), s.normalOnly);
        // Releasing the touches after rendering keeps the pressed state out of the next case,
        // which expects the disabled picture.
        if (s.pressed) {
            engine.touchCancelled(Vec2(100, 100), 0);
            engine.touchCancelled(Vec2(300, 100), 1);
        }
    }
}

TEST_F(WidgetTest, ButtonTintAndOpacityReachItsPicture) {
    test::solidTexture("test/white", 40, 40, test::kWhite);
    Button* button = Button::create("test/white");
    button->setPosition(100, 100);
    button->setColor(kColorGreen);
    engine.runScene(button);
    // Over a white picture the tint appears unchanged, so the pixel must equal the tint colour.
    EXPECT_EQ(test::colourAt(test::renderTree(*button), 100, 100), test::kGreen);
    // At zero opacity the picture must leave the background as it was.
    button->setOpacity(0);
    EXPECT_EQ(test::colourAt(test::renderTree(*button), 100, 100), test::kBackground);
}

}  // namespace
}  // namespace engine
