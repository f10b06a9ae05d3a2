/*
 * Checks the credits' layout, their timed roll and the way back to the profile. SetUp opens a
 * fresh screen for each test, so the roll begins at zero every time and the tests move the clock
 * by hand. Progress is read from the y position of the scroll view's inner container, which climbs
 * from -1880, with the top showing, to 0 at the end.
 */
#include "shell/credits.hpp"

#include <gtest/gtest.h>

#include "engine/render/scene_renderer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "shell/shell_screen_test_support.hpp"

namespace {

class CreditsTest : public ShellScreenTest {
protected:
    void SetUp() override {
        credits = start(Credits::create());
        // Fatal checks, because every test and helper uses these pointers without looking again.
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(credits->scrollView, nullptr);
    }

    std::vector<engine::Label*> lines() const {
        std::vector<engine::Label*> found;
        // The labels are children of the inner container, in the order they were added, which is
        // the reading order from top to bottom.
        for (engine::Node* child : credits->scrollView->getInnerContainer()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        return found;
    }
    float contentY() const { return credits->scrollView->getInnerContainerPosition().y; }

    Credits* credits = nullptr;
};

TEST_F(CreditsTest, LinesStepDownSeventyApartWithGapsBetweenSections) {
    // Lines per section, 19 in all. Adding or removing a credit line means changing this list too.
    const int sectionSizes[] = {2, 5, 3, 3, 5, 1};
    std::vector<float> expected;
    float y = 3100;
    for (int size : sectionSizes) {
        // The step of 70 is also taken after a section's last line, before the extra 120, just as
        // the screen does it.
        for (int i = 0; i < size; ++i, y -= 70) expected.push_back(y);
        y -= 120;
    }
    const auto shown = lines();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->getPosition(), engine::Vec2(540, expected[i])) << "line " << i;
        EXPECT_EQ(shown[i]->getFontName(), "fonts/HelveticaNeueLTStd-BdCn.otf");
        EXPECT_FLOAT_EQ(shown[i]->getFontSize(), 40);
    }
    // Worked out by hand as a check on the loop: 18 steps of 70 and 5 gaps of 120 take 1860 off
    // 3100.
    EXPECT_FLOAT_EQ(shown.back()->getPositionY(), 1240);
    EXPECT_EQ(shown.front()->getString(), "Thanks to everyone that made");
    EXPECT_EQ(shown.back()->getString().substr(0, 2), "- ") << "the signature closes the credits";
}

TEST_F(CreditsTest, TitleBackButtonAndAFixedViewOntoTheText) {
    // The two background pictures are children 0 and 1, so the title is the third child.
    auto* title = dynamic_cast<engine::Label*>(credits->getChildren()[2]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "CREDITS");
    EXPECT_EQ(title->getPosition(), engine::Vec2(540, 1800));
    EXPECT_FLOAT_EQ(title->getFontSize(), 80);
    auto* back = dynamic_cast<engine::Button*>(credits->getChildByName("back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), engine::Vec2(120, 1800));
    for (auto which : {engine::ButtonPicture::Normal, engine::ButtonPicture::Pressed, engine::ButtonPicture::Disabled})
        EXPECT_EQ(back->getPictureName(which), "back_button.png");

    engine::ScrollView& view = *credits->scrollView;
    EXPECT_EQ(view.getDirection(), engine::ScrollView::Direction::Vertical);
    EXPECT_FALSE(view.isTouchEnabled());
    EXPECT_TRUE(view.isBounceEnabled());
    EXPECT_EQ(view.getContentSize(), engine::Size(1080, 1720));
    EXPECT_EQ(view.getInnerContainerSize(), engine::Size(1080, 3600));
    EXPECT_EQ(view.getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(view.getPosition(), engine::Vec2(0, 1720));
}

TEST_F(CreditsTest, RollsFromTopToBottomAtAnEvenPaceOverTwentySeconds) {
    // The view is 1720 high and the content 3600, so an offset of -1880 lines up their top edges.
    EXPECT_NEAR(contentY(), 1720 - 3600, 0.5) << "starts showing the top";
    engine.advance(10);
    // Half the time must give half the way, about -940; a roll that eased in or out could pass the
    // end check but would show up at other moments.
    EXPECT_NEAR(contentY(), (1720 - 3600) / 2.0, 2);
    engine.advance(10);
    EXPECT_NEAR(contentY(), 0, 0.5);
    engine.advance(5);
    EXPECT_NEAR(contentY(), 0, 0.5) << "and stays at the end";
}

TEST_F(CreditsTest, DraggingTheTextDoesNothingAndBackLeadsToTheProfileMidScroll) {
    // Five seconds in, the roll is well away from both ends, so a drag would have room to move the
    // text either way.
    engine.advance(5);
    const float before = contentY();
    // A downward drag of 600 units, against the direction of the roll. If the view took it,
    // contentY would drop far below its earlier value.
    engine.touchBegan({540, 900});
    engine.touchMoved({540, 600});
    engine.touchMoved({540, 300});
    engine.touchEnded({540, 300});
    engine.stepFrames(1);
    EXPECT_GT(contentY(), before) << "still rolling on";
    // At 94 units a second one frame moves the text only a little, so a larger jump would have to
    // come from the drag.
    EXPECT_LT(contentY() - before, 10) << "only by the frame's own step";

    torvinet::packet anything;
    anything.id = 45;
    // The message must leave this screen as the current one.
    credits->processNetwork(anything);
    EXPECT_EQ(Global::getNetworkedLayer(), credits);

    EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/credits.png", {0.5f}));
    // Tapped while the roll is still running, at the back button's position.
    engine.tap({120, 1800});
    engine.stepFrames(1);
    EXPECT_EQ(currentScreenName(), "UserProfile");
}

}  // namespace
