/*
 * Tests the toast through its visible state: the children found by tag, the layer's opacity and
 * the number of running actions. The fixture runs the toast itself as the scene, and time moves
 * only when a test advances it, so the opacity at a given moment can be predicted. Expected
 * positions follow from a visible size of 1080 by 1920.
 */
#include "ui/toast.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace {

class ToastTest : public engine::test::WidgetTest {
protected:
    // The base fixture must be set up before the toast, which reads the visible size in its
    // init().
    void SetUp() override {
        WidgetTest::SetUp();
        toast = Toast::create();
        ASSERT_NE(toast, nullptr);
        engine.runScene(toast);
    }

    // Null if the tag has no child or the child is not a label, so tests assert on it before
    // relying on the text.
    engine::Label* text(int tag) const { return dynamic_cast<engine::Label*>(toast->getChildByTag(tag)); }
    // Counts matches because a lookup by tag returns a single child and would hide a leftover
    // label.
    int countTagged(int tag) const {
        int count = 0;
        for (const engine::Node* child : toast->getChildren()) count += child->getTag() == tag;
        return count;
    }
    void show(const std::string& first, const std::string& second, bool transition = false, bool overlay = true) {
        toast->toast(first, 80, {0.5f, 0.6f}, transition, overlay, {255, 228, 0}, second, 50, {0.5f, 0.4f});
    }

    Toast* toast = nullptr;
};

// The pictures are at fraction 0.5 of each side, which is (540, 960). Their displayed opacity is
// checked because the transparency is set on the toast and only reaches them by cascading.
TEST_F(ToastTest, StartsInvisibleOverTheWholeScreen) {
    EXPECT_EQ(toast->getContentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(toast->getOpacity(), 0);
    EXPECT_TRUE(toast->isCascadeOpacityEnabled());
    for (auto [tag, picture] : {std::pair{Toast::kTagOverlay, "dialog_BG_overlay.png"},
                                std::pair{Toast::kTagTransition, "game_screen_h2h_transition.png"}}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(toast->getChildByTag(tag));
        ASSERT_NE(sprite, nullptr) << picture;
        EXPECT_EQ(sprite->getPictureName(), picture);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(540, 960));
        EXPECT_EQ(sprite->getDisplayedOpacity(), 0);
    }
}

// Goes through the four combinations of pictures on one toast, so each call must also undo the
// previous choice. The texts checked afterwards are those of the last call.
TEST_F(ToastTest, ShowsBothTextsAndThePicturesAskedFor) {
    for (bool transition : {false, true})
        for (bool overlay : {false, true}) {
            show("TIP OFF", "YOU PICK FIRST", transition, overlay);
            EXPECT_EQ(toast->getChildByTag(Toast::kTagTransition)->isVisible(), transition);
            EXPECT_EQ(toast->getChildByTag(Toast::kTagOverlay)->isVisible(), overlay);
        }
    ASSERT_NE(text(Toast::kTagText), nullptr);
    ASSERT_NE(text(Toast::kTagText2), nullptr);
    EXPECT_EQ(text(Toast::kTagText)->getString(), "TIP OFF");
    // Height fraction 0.6 of 1920 is 1152; the second text's 0.4 gives 768.
    EXPECT_EQ(text(Toast::kTagText)->getPosition(), engine::Vec2(540, 1152));
    EXPECT_FLOAT_EQ(text(Toast::kTagText)->getFontSize(), 80);
    EXPECT_EQ(text(Toast::kTagText)->getFontName(), "fonts/Agency_FB_Bold.ttf");
    EXPECT_EQ(text(Toast::kTagText)->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(text(Toast::kTagText)->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(text(Toast::kTagText2)->getString(), "YOU PICK FIRST");
    EXPECT_EQ(text(Toast::kTagText2)->getPosition(), engine::Vec2(540, 768));
    EXPECT_FLOAT_EQ(text(Toast::kTagText2)->getFontSize(), 50);
    for (int tag : {Toast::kTagText, Toast::kTagText2})
        EXPECT_EQ(text(tag)->getColor(), engine::Color3B(255, 228, 0));
}

TEST_F(ToastTest, FadesOutOverTwoSecondsAndStaysTransparent) {
    show("TIP OFF", "");
    EXPECT_EQ(toast->getOpacity(), 255);
    engine.advance(1.0);
    // Half of the two seconds leaves half of 255, about 127; the tolerance absorbs rounding and
    // frame steps.
    EXPECT_NEAR(toast->getOpacity(), 127, 2);
    EXPECT_EQ(text(Toast::kTagText)->getDisplayedOpacity(), toast->getOpacity()) << "the texts fade with the toast";
    engine.advance(1.0);
    EXPECT_EQ(toast->getOpacity(), 0);
    // Well past the end, the toast must neither reappear nor leave the scene.
    engine.advance(5.0);
    EXPECT_EQ(toast->getOpacity(), 0);
    EXPECT_EQ(toast->getParent(), engine.director().getRunningScene()) << "the toast stays for the next message";
}

TEST_F(ToastTest, ASecondMessageReplacesTheTextsAndRestartsTheFade) {
    show("FIRST", "ONE");
    // Leaves the first fade with half a second to go when the second message comes.
    engine.advance(1.5);
    show("SECOND", "TWO");
    EXPECT_EQ(toast->getOpacity(), 255);
    EXPECT_EQ(toast->getNumberOfRunningActions(), 1u) << "one fade at a time";
    EXPECT_EQ(countTagged(Toast::kTagText), 1);
    EXPECT_EQ(countTagged(Toast::kTagText2), 1);
    EXPECT_EQ(text(Toast::kTagText)->getString(), "SECOND");
    EXPECT_EQ(text(Toast::kTagText2)->getString(), "TWO");

    engine.advance(1.0);
    // This is 2.5 seconds after the first message, whose fade would have reached 0 by now had it
    // kept running.
    EXPECT_NEAR(toast->getOpacity(), 127, 2) << "the first message's fade no longer runs";
    engine.advance(1.0);
    EXPECT_EQ(toast->getOpacity(), 0);
}

}  // namespace
