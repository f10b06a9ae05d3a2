/*
 * Runs a real dialog in a live scene, taps it at screen positions and checks the outcome through
 * golden dumps, single node properties and tap counts. Each test starts with a fresh hidden dialog
 * lying over a full-screen button that counts the taps reaching it. Most tests follow the order
 * callers need: setDialogBox for the content, setVisibleDialogBox(true) to show and arm it, then
 * taps. The helpers find the parts by tag below the backdrop, so a changed tag or parent breaks
 * them.
 */
#include "ui/cust_dialog_box.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "engine/render/scene_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"
#include "foundation/tex.hpp"
#include "ui/golden_dump_test_support.hpp"

namespace {

using Tag = CustDialogBox::Tag;

// Written out as numbers instead of taken from the shared colour, so a change to that colour fails
// here.
constexpr engine::Color3B kRed{234, 44, 4};

// A screen with a full-screen button under the dialog, so a touch the dialog lets through shows.
class CustDialogBoxTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Scene* scene = engine.runScene();
        screen = engine::Layer::create();
        scene->addChild(screen);
        screen->addChild(engine::Sprite::create(Tex::kHomescreenImg));
        screen->getChildren()[0]->setPosition(540, 960);
        underneath = engine::Button::create();
        // The button has no picture to give it a size, so it is set by hand to 1080 by 1920 around
        // the centre (540, 960).
        underneath->setContentSize({1080, 1920});
        underneath->setPosition(540, 960);
        // Counts only the end of a touch, so one tap adds one and not one per phase.
        underneath->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) ++tapsUnderneath;
        });
        screen->addChild(underneath);
        dialog = CustDialogBox::create();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // dialog.
        ASSERT_NE(dialog, nullptr);
        // The highest z-order there is, so the dialog lies above the counting button.
        screen->addChild(dialog, INT_MAX);
        engine.stepFrames(1);
    }

    engine::Node* part(Tag tag) const { return dialog->getChildByTag(CustDialogBox::kTagBackdrop)->getChildByTag(tag); }
    // A checked cast, unlike the dialog's own: a part of another type gives null here.
    engine::Button* button(Tag tag) const { return dynamic_cast<engine::Button*>(part(tag)); }
    std::string text(Tag tag) const { return dynamic_cast<engine::Label*>(part(tag))->getString(); }
    // Visible, with every ancestor up to the dialog.
    bool shows(Tag tag) const { return part(tag)->isVisible() && dialog->isVisible(); }

    // Steps 40 frames before the picture is taken, so running animations have moved on. Take any
    // dump that should not depend on those frames before calling this.
    void saveGallery(const std::string& name) {
        engine.stepFrames(40);
        EXPECT_TRUE(engine::saveScreenshot(VANTRY_GALLERY_DIR "/" + name, {0.5f}));
    }

    engine::Layer* screen = nullptr;
    engine::Button* underneath = nullptr;
    CustDialogBox* dialog = nullptr;
    int tapsUnderneath = 0;
};

// Pins down what build() alone sets up, before any call to setDialogBox.
TEST_F(CustDialogBoxTest, ANewDialogIsHiddenWaitingWithTheDefaultTextsAndBothButtons) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getMode(), CustDialogBox::kModeWait);
    EXPECT_TRUE(dialog->firstCallback);
    EXPECT_FALSE(dialog->secondCallback);
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(540, 960)) << "centred on its parent";
    ASSERT_EQ(dialog->getChildrenCount(), 1u);
    expectGoldenDump(dialog, "dialog_new.txt");
    for (Tag tag : {CustDialogBox::kTagLeftButton, CustDialogBox::kTagRightButton})
        EXPECT_EQ(button(tag)->getColor(), kRed);

    // Shown without setDialogBox, everything is on view at once: build() hides only the spinner,
    // and the wait mode turns that on here.
    dialog->setVisibleDialogBox(true);
    for (Tag tag : {CustDialogBox::kTagLine1, CustDialogBox::kTagLine2, CustDialogBox::kTagLeftButton,
                    CustDialogBox::kTagLeftCaption, CustDialogBox::kTagRightButton, CustDialogBox::kTagRightCaption,
                    CustDialogBox::kTagSpinner})
        EXPECT_TRUE(shows(tag)) << "tag " << tag;
    // Still at the origin, because only setDialogBox places the spinner.
    EXPECT_EQ(part(CustDialogBox::kTagSpinner)->getPosition(), engine::Vec2(0, 0));
}

TEST_F(CustDialogBoxTest, EachModeLaysOutItsButtonsAndSpinner) {
    struct Case {
        std::int32_t mode;
        const char* left;
        const char* right;
        const char* golden;
    };
    // One dialog goes through the modes in this order, and the order matters: mode 2 turns the
    // left button grey for good, so running it before mode 1 would change that dump.
    for (const Case& c : {Case{0, "", "", "dialog_mode0.txt"}, Case{1, "OK", "", "dialog_mode1.txt"},
                          Case{2, "CANCEL", "OK", "dialog_mode2.txt"}}) {
        dialog->setDialogBox("FACEBOOK - WAITING", "FOR LOGIN RESPONSE", c.left, c.right, c.mode);
        dialog->setVisibleDialogBox(true);
        EXPECT_EQ(dialog->getMode(), c.mode);
        expectGoldenDump(dialog, c.golden);
        saveGallery("dialog_mode" + std::to_string(c.mode) + ".png");
    }
}

// Seven stands for any mode above 2. The dialog stays hidden here, so the parts' own visible flags
// are read instead of shows(), which would be false for all of them.
TEST_F(CustDialogBoxTest, ModesAboveTwoUseTheTwoButtonLayout) {
    dialog->setDialogBox("A", "B", "LEFT", "RIGHT", 7);
    EXPECT_TRUE(part(CustDialogBox::kTagRightButton)->isVisible());
    EXPECT_EQ(part(CustDialogBox::kTagLeftButton)->getPosition(), engine::Vec2(340, 850));
    EXPECT_EQ(button(CustDialogBox::kTagLeftButton)->getColor(), engine::kColorGray);
    EXPECT_FALSE(part(CustDialogBox::kTagSpinner)->isVisible());
}

TEST_F(CustDialogBoxTest, WaitingModeHidesTheButtonsButCaptionsShowWhatTheyAreGiven) {
    dialog->setDialogBox("PLEASE", "WAIT", "LEFT", "RIGHT", CustDialogBox::kModeWait);
    dialog->setVisibleDialogBox(true);
    EXPECT_FALSE(shows(CustDialogBox::kTagLeftButton));
    EXPECT_FALSE(shows(CustDialogBox::kTagRightButton));
    // A caption is a sibling of its button, so hiding the button leaves the caption on screen.
    // Callers blank it with an empty text.
    EXPECT_TRUE(shows(CustDialogBox::kTagLeftCaption));
    EXPECT_EQ(text(CustDialogBox::kTagLeftCaption), "LEFT");
    EXPECT_EQ(text(CustDialogBox::kTagRightCaption), "RIGHT");
    EXPECT_TRUE(shows(CustDialogBox::kTagSpinner));
    // Half of the 1080 width, and the height of the button row that the spinner stands in for.
    EXPECT_EQ(part(CustDialogBox::kTagSpinner)->getPosition(), engine::Vec2(540, 850));
}

// Only the two-button layout sets the grey and only setButtons clears it, so the steps go red,
// grey, still grey in both other modes, then red again.
TEST_F(CustDialogBoxTest, LeftButtonStaysGreyAfterATwoButtonDialog) {
    dialog->setDialogBox("A", "B", "OK", "", CustDialogBox::kModeOneButton);
    EXPECT_EQ(button(CustDialogBox::kTagLeftButton)->getColor(), kRed) << "one button alone keeps the red";
    dialog->setDialogBox("A", "B", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    EXPECT_EQ(button(CustDialogBox::kTagLeftButton)->getColor(), engine::kColorGray);
    for (std::int32_t later : {CustDialogBox::kModeOneButton, CustDialogBox::kModeWait}) {
        dialog->setDialogBox("A", "B", "OK", "", later);
        dialog->setVisibleDialogBox(true);
        EXPECT_EQ(button(CustDialogBox::kTagLeftButton)->getColor(), engine::kColorGray) << "mode " << later;
    }
    dialog->setButtons("", "", {340, 850}, kRed, "", "", {740, 850}, kRed);
    EXPECT_EQ(button(CustDialogBox::kTagLeftButton)->getColor(), kRed) << "until restyled";
}

TEST_F(CustDialogBoxTest, RightButtonDisablesItselfTurnsGreenAndShowsTheSpinnerEvenWithoutAnAction) {
    engine::Button* right = button(CustDialogBox::kTagRightButton);
    dialog->setDialogBox("NOT ENOUGH COINS", "", "OK", "", CustDialogBox::kModeOneButton);
    dialog->setVisibleDialogBox(true);
    // This is where the right button sits. It is hidden in mode 1, so the tap must not reach
    // onRightButton, which would have disabled it.
    engine.tap({740, 850});
    EXPECT_TRUE(right->isEnabled()) << "hidden in mode 1: the tap lands on the backdrop";

    // No second action is set in this test, so the green, the disabling and the spinner must come
    // from onRightButton itself.
    dialog->setDialogBox("BUY PACK?", "", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    dialog->setVisibleDialogBox(true);
    engine.tap({740, 850});
    EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(right->getColor(), engine::kColorGreen);
    EXPECT_TRUE(shows(CustDialogBox::kTagSpinner));
    // Half of 1080 and a quarter of 1920: the spot setDialogBox chose while the spinner was still
    // hidden.
    EXPECT_EQ(part(CustDialogBox::kTagSpinner)->getPosition(), engine::Vec2(540, 480));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog waits for the reply";

    // Showing the dialog again resets the right button, and mode 2 takes the spinner away.
    dialog->setVisibleDialogBox(true);
    EXPECT_TRUE(right->isEnabled());
    EXPECT_EQ(right->getColor(), kRed);
    EXPECT_FALSE(shows(CustDialogBox::kTagSpinner));
    // Both taps, the one on the hidden button and the one on the visible button, were kept from
    // the layer below.
    EXPECT_EQ(tapsUnderneath, 0);
}

TEST_F(CustDialogBoxTest, RightActionRunsOnceAfterTheButtonIsDisabledAndMayReplaceItself) {
    std::vector<std::string> calls;
    // Replaces itself halfway and then uses its captured reference once more. That last step holds
    // only because callAction runs a copy; running the member directly would read a destroyed
    // capture.
    dialog->secondCallback = [this, &calls] {
        calls.push_back(button(CustDialogBox::kTagRightButton)->isEnabled() ? "enabled" : "disabled");
        dialog->secondCallback = [&calls] { calls.push_back("next"); };
        calls.push_back("first done");
    };
    dialog->setDialogBox("SELL CARD?", "", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    dialog->setVisibleDialogBox(true);
    engine.tap({740, 850});
    engine.tap({740, 850});  // disabled until the dialog is shown again
    dialog->setVisibleDialogBox(true);
    engine.tap({740, 850});
    // Three taps, but only two runs: the middle tap hits a disabled button. "disabled" as the
    // first entry shows that the button was switched off before the action began.
    EXPECT_EQ(calls, (std::vector<std::string>{"disabled", "first done", "next"}));
}

TEST_F(CustDialogBoxTest, FreshFirstActionOnlyHidesWhileHidingByCallAlsoDisablesTheButtons) {
    dialog->setDialogBox("NOT ENOUGH COINS", "", "OK", "", CustDialogBox::kModeOneButton);
    dialog->setVisibleDialogBox(true);
    // A lone left button is centred at x 540. The default action behind it only calls
    // setVisible(false), so both buttons are still enabled afterwards.
    engine.tap({540, 850});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(button(CustDialogBox::kTagLeftButton)->isEnabled());
    EXPECT_TRUE(button(CustDialogBox::kTagRightButton)->isEnabled());

    dialog->setVisibleDialogBox(true);
    // Hiding through the dialog's own method takes the other path and disables both buttons.
    dialog->setVisibleDialogBox(false);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(button(CustDialogBox::kTagLeftButton)->isEnabled());
    EXPECT_FALSE(button(CustDialogBox::kTagRightButton)->isEnabled());
    EXPECT_FALSE(shows(CustDialogBox::kTagSpinner));
}

TEST_F(CustDialogBoxTest, BlocksEveryTouchWhileVisibleAndNoneWhileHidden) {
    // Two opposite corners, the centre, a spot high on the left, and last the left button's own
    // position, the only one meant to reach firstCallback.
    const engine::Vec2 points[] = {{1, 1}, {1079, 1919}, {540, 960}, {100, 1800}, {340, 850}};
    int ownTaps = 0;
    dialog->firstCallback = [&ownTaps] { ++ownTaps; };

    // Run while the dialog is hidden: five points give five taps below and none on the dialog.
    for (const engine::Vec2& at : points) engine.tap(at);
    EXPECT_EQ(tapsUnderneath, 5) << "a hidden dialog lets everything through, its buttons included";
    EXPECT_EQ(ownTaps, 0);

    dialog->setDialogBox("A", "B", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    dialog->setVisibleDialogBox(true);
    // The same points with the dialog shown. The count below stays at 5, and only the tap at (340,
    // 850) reaches the left action.
    for (const engine::Vec2& at : points) engine.tap(at);
    EXPECT_EQ(tapsUnderneath, 5);
    EXPECT_EQ(ownTaps, 1) << "the dialog's own buttons still work";

    dialog->setVisibleDialogBox(false);
    // One more tap after hiding makes 6, so the blocking ends with visibility.
    engine.tap({1, 1});
    EXPECT_EQ(tapsUnderneath, 6);
}

TEST_F(CustDialogBoxTest, ButtonRowMovesWithoutTheSpinner) {
    dialog->setDialogBox("A", "B", "CANCEL", "OK", CustDialogBox::kModeTwoButtons);
    // Has to follow setDialogBox, which puts the left button and its caption back at y 850.
    dialog->setButtonPositionY(600, 1.2f);
    for (Tag tag : {CustDialogBox::kTagLeftButton, CustDialogBox::kTagLeftCaption, CustDialogBox::kTagRightButton,
                    CustDialogBox::kTagRightCaption})
        EXPECT_FLOAT_EQ(part(tag)->getPositionY(), 600) << "tag " << tag;
    EXPECT_FLOAT_EQ(part(CustDialogBox::kTagLeftButton)->getPositionX(), 340);
    EXPECT_FLOAT_EQ(part(CustDialogBox::kTagRightCaption)->getPositionX(), 740);
    for (Tag tag : {CustDialogBox::kTagLeftButton, CustDialogBox::kTagRightButton}) {
        EXPECT_FLOAT_EQ(part(tag)->getScaleY(), 1.2f);
        // The 0.8 from build() stays across; only the vertical scale is replaced.
        EXPECT_FLOAT_EQ(part(tag)->getScaleX(), 0.8f);
    }
    EXPECT_FLOAT_EQ(part(CustDialogBox::kTagLeftCaption)->getScaleY(), 5.0f / 9.0f);
    // The spinner keeps the quarter-height position from setDialogBox, as it is not part of the
    // row.
    EXPECT_EQ(part(CustDialogBox::kTagSpinner)->getPosition(), engine::Vec2(540, 480));
}

TEST_F(CustDialogBoxTest, RestylingReplacesPicturesTextsAndAddsANotePerCall) {
    dialog->setFullScreenBackground("homescreen_background.png", false);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(dialog->getChildByTag(0))->getPictureName(), "homescreen_background.png");
    EXPECT_FALSE(part(CustDialogBox::kTagTextBox)->isVisible());
    dialog->setTextBox("button_blank.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(part(CustDialogBox::kTagTextBox))->getPictureName(), "button_blank.png");

    dialog->setLineText("TOP", {100, 200}, "BOTTOM", {300, 400});
    EXPECT_EQ(text(CustDialogBox::kTagLine1), "TOP");
    EXPECT_EQ(part(CustDialogBox::kTagLine1)->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(text(CustDialogBox::kTagLine2), "BOTTOM");
    EXPECT_EQ(part(CustDialogBox::kTagLine2)->getPosition(), engine::Vec2(300, 400));

    // Counted first, because a note has no tag and shows only as one more child of the backdrop.
    const std::size_t before = dialog->getChildByTag(0)->getChildrenCount();
    dialog->setButtons("WATCH", "home_progress.png", {300, 700}, {1, 2, 3}, "FREE", "", {780, 700}, {4, 5, 6});
    engine::Button* left = button(CustDialogBox::kTagLeftButton);
    engine::Button* right = button(CustDialogBox::kTagRightButton);
    // One file serves both the normal and the pressed look, while the disabled one is left without
    // a picture.
    EXPECT_EQ(left->getPictureName(engine::ButtonPicture::Normal), "home_progress.png");
    EXPECT_EQ(left->getPictureName(engine::ButtonPicture::Pressed), "home_progress.png");
    EXPECT_EQ(left->getPictureName(engine::ButtonPicture::Disabled), "");
    EXPECT_EQ(right->getPictureName(engine::ButtonPicture::Normal), "button_blank.png") << "no picture: unchanged";
    EXPECT_EQ(left->getPosition(), engine::Vec2(300, 700));
    EXPECT_EQ(right->getPosition(), engine::Vec2(780, 700));
    EXPECT_EQ(left->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(right->getColor(), engine::Color3B(4, 5, 6));
    EXPECT_EQ(text(CustDialogBox::kTagLeftCaption), "WATCH");
    EXPECT_EQ(part(CustDialogBox::kTagLeftCaption)->getPosition(), engine::Vec2(300, 700));
    // Only the left caption follows its button; setButtons leaves the right one at its place from
    // build().
    EXPECT_EQ(part(CustDialogBox::kTagRightCaption)->getPosition(), engine::Vec2(740, 850)) << "right caption stays";

    engine::Node* backdrop = dialog->getChildByTag(0);
    ASSERT_EQ(backdrop->getChildrenCount(), before + 1);
    // The note is the newest child, so it is expected at the end of the list.
    auto* note = dynamic_cast<engine::Label*>(backdrop->getChildren().back());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "FREE");
    EXPECT_FLOAT_EQ(note->getFontSize(), 60);
    // 45 below the right button: 700 - 45 = 655, at the same x.
    EXPECT_EQ(note->getPosition(), engine::Vec2(780, 655));

    // The second call adds another note beside the first instead of replacing it, hence before +
    // 2.
    dialog->setButtons("", "", {300, 700}, {1, 2, 3}, "AGAIN", "", {780, 700}, {4, 5, 6});
    EXPECT_EQ(text(CustDialogBox::kTagLeftCaption), "WATCH") << "an empty caption keeps the text";
    EXPECT_EQ(backdrop->getChildrenCount(), before + 2);
}

}  // namespace
