/*
 * Sends simulated touches through a running engine to a button and checks which phases its handler
 * hears. The fixture builds a parent holding one button whose handler appends to a shared record;
 * a test then begins, moves and ends a touch and compares that record with the expected phases.
 * Tests that run several rounds on the same nodes must clear the record and undo earlier changes
 * first. The later tests place a second button in front, or move the button below an ancestor that
 * clips or intercepts touches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/clip_region.hpp"
#include "engine/widgets/touch_interceptor.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::EngineTest;
using Phases = std::vector<TouchPhase>;

// A 200 x 100 button without pictures centred at (500, 500), inside a plain parent, recording
// what its handler hears.
class ButtonTouch : public EngineTest {
protected:
    // The button covers x from 400 to 600 and y from 450 to 550 in design units; the coordinates
    // in the tests are chosen against these edges.
    void SetUp() override {
        parent = Node::create();
        button = Button::create();
        button->setContentSize(Size(200, 100));
        button->setPosition(500, 500);
        button->setTouchHandler([this](Widget*, TouchPhase phase) { heard.push_back(phase); });
        parent->addChild(button);
        engine.runScene(parent);
    }

    // The fixture takes no reference of its own to these nodes, so a test that detaches the button
    // and goes on using it has to retain it meanwhile.
    Node* parent = nullptr;
    Button* button = nullptr;
    Phases heard;
};

struct TouchCase {
    std::string name;
    // Runs after the common reset, so it sets only what its case changes.
    std::function<void(Node& parent, Button& button)> before;
    Vec2 begin;
    Vec2 end;
    // Empty means that the button never accepted the touch, so not even a cancel is heard.
    Phases expected;
};

TEST_F(ButtonTouch, AcceptsATouchOnlyWhenEnabledVisibleAndHitAndActsOnReleaseInside) {
    // `outside` lies 100 units beyond the right edge, at the button's own height.
    const Vec2 inside(450, 520), outside(700, 500);
    const auto nothing = [](Node&, Button&) {};
    const std::vector<TouchCase> cases{
        {"tap inside", nothing, inside, inside, {TouchPhase::Began, TouchPhase::Ended}},
        {"edge counts as inside", nothing, Vec2(400, 450), Vec2(600, 550), {TouchPhase::Began, TouchPhase::Ended}},
        {"release outside cancels", nothing, inside, outside, {TouchPhase::Began, TouchPhase::Cancelled}},
        {"began outside", nothing, outside, inside, {}},
        {"disabled", [](Node&, Button& b) { b.setEnabled(false); }, inside, inside, {}},
        {"touch disabled", [](Node&, Button& b) { b.setTouchEnabled(false); }, inside, inside, {}},
        {"hidden", [](Node&, Button& b) { b.setVisible(false); }, inside, inside, {}},
        {"hidden ancestor", [](Node& p, Button&) { p.setVisible(false); }, inside, inside, {}},
    };
    // The cases share one button, so each round first switches everything back on. Otherwise
    // "hidden" would leave the button invisible, and "hidden ancestor" would pass without its
    // ancestor mattering.
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        parent->setVisible(true);
        button->setVisible(true);
        button->setEnabled(true);
        button->setTouchEnabled(true);
        c.before(*parent, *button);
        engine.touchBegan(c.begin);
        engine.touchEnded(c.end);
        EXPECT_EQ(heard, c.expected);
        // The pressed state has to be gone however the touch ended, and also when it was never
        // accepted.
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(ButtonTouch, ChangesMadeDuringThePressCancelTheRelease) {
    // Each change falls between a begin and an end at the same point inside the button, so only
    // the change can turn the release into a cancel.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"disabled", [this] { button->setEnabled(false); }},
        {"ancestor hidden", [this] { parent->setVisible(false); }},
        {"touches switched off", [this] { button->setTouchEnabled(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        heard.clear();
        button->setEnabled(true);
        button->setTouchEnabled(true);
        parent->setVisible(true);
        engine.touchBegan(Vec2(500, 500));
        change();
        engine.touchEnded(Vec2(500, 500));
        EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Cancelled}));
    }
}

TEST_F(ButtonTouch, PressedFollowsTheFingerAndAReturnBeforeLiftingStillActs) {
    engine.touchBegan(Vec2(500, 500));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getDumpDetail(), "pressed");
    // This is 300 units past the right edge. The handler still hears Moved out there, because a
    // press that leaves the button stays with it until the finger lifts.
    engine.touchMoved(Vec2(900, 500));
    EXPECT_FALSE(button->isPressed());
    engine.touchMoved(Vec2(520, 480));
    EXPECT_TRUE(button->isPressed());
    engine.touchEnded(Vec2(520, 480));
    // The last position decides: the finger is back inside when it lifts, so the press ends
    // instead of being cancelled.
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(ButtonTouch, AHandlerMayRemoveItsButtonOnRelease) {
    button->setTouchHandler([this](Widget* sender, TouchPhase phase) {
        heard.push_back(phase);
        // The removal comes last because it may drop the final reference to the button, and with
        // it this very handler.
        if (phase == TouchPhase::Ended) sender->removeFromParent();
    });
    engine.tap(Vec2(500, 500));
    // Frames run on after the removal, so that anything still relying on the removed button would
    // show.
    engine.stepFrames(2);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(ButtonTouch, AButtonAddedAgainAfterCleanupStillTakesTouches) {
    // Between the removal and the second add no parent holds the button; this reference keeps it
    // alive until the parent has it again, after which it can be released.
    button->retain();
    button->removeFromParent();
    parent->addChild(button);
    button->release();
    engine.tap(Vec2(500, 500));
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(ButtonTouch, SwallowingDecidesWhetherTheButtonBehindHearsTheTouch) {
    Button* front = Button::create();
    front->setContentSize(Size(200, 100));
    front->setPosition(500, 500);
    Phases frontHeard;
    front->setTouchHandler([&](Widget*, TouchPhase phase) { frontHeard.push_back(phase); });
    // Added after the fixture's button at the same place and size, so it lies in front and gets
    // the touch first.
    parent->addChild(front);
    for (const bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        heard.clear();
        frontHeard.clear();
        front->setSwallowTouches(swallow);
        engine.tap(Vec2(500, 500));
        EXPECT_EQ(frontHeard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
        // The front button hears the whole tap in both rounds; the one behind hears either all of
        // it or nothing.
        EXPECT_EQ(heard, swallow ? Phases{} : (Phases{TouchPhase::Began, TouchPhase::Ended}));
    }
}

// Shows only a world rectangle of what it holds.
class ClipBox : public Node, public ClipRegion {
public:
    static ClipBox* create(const Rect& shown) {
        // The rectangle is stored before init, inside the callback, whose result tells makeWith
        // how init went.
        return makeWith<ClipBox>([&](ClipBox& box) {
            box.shown_ = shown;
            return box.init();
        });
    }
    // The point is in world coordinates, so where the box itself stands plays no part.
    bool clipContains(const Vec2& worldPoint) const override { return shown_.containsPoint(worldPoint); }

private:
    Rect shown_;
};

TEST_F(ButtonTouch, TouchesOutsideAClippingAncestorNeverReachTheButton) {
    // The right edge at x = 500 cuts the button in half: 400 to 500 can be touched, 500 to 600 is
    // clipped away.
    ClipBox* clip = ClipBox::create(Rect(0, 0, 500, 2000));
    button->retain();
    button->removeFromParent();
    clip->addChild(button);
    button->release();
    // A plain node goes between the clip and the parent, making the chain button, clip, holder,
    // parent.
    Node* holder = Node::create();
    holder->addChild(clip);
    parent->addChild(holder);

    engine.tap(Vec2(550, 500));
    EXPECT_EQ(heard, Phases{});
    engine.tap(Vec2(450, 500));
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));
    heard.clear();
    engine.touchBegan(Vec2(450, 500));
    // x = 550 is still within the button but outside the clip, so clipping counts for the release
    // as well as for the begin.
    engine.touchEnded(Vec2(550, 500));
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Cancelled}));
}

// Takes a drag over once the finger has moved more than 20 units, as a scroll view does.
class DragTaker : public Node, public TouchInterceptor {
public:
    static DragTaker* create() { return make<DragTaker>(); }
    void interceptTouch(TouchPhase phase, Widget& widget, const Touch& touch) override {
        seen.push_back(phase);
        const Vec2 moved = touch.getLocation() - touch.getStartLocation();
        // Compares squares to avoid a root: 400 is 20 squared, so a move of exactly 20 units is
        // not yet taken over.
        if (phase == TouchPhase::Moved && moved.x * moved.x + moved.y * moved.y > 400) widget.cancelTouch();
    }
    Phases seen;
};

TEST_F(ButtonTouch, AnInterceptingAncestorThatTakesTheDragOverCancelsThePress) {
    DragTaker* scroller = DragTaker::create();
    button->retain();
    button->removeFromParent();
    scroller->addChild(button);
    button->release();
    parent->addChild(scroller);

    // A drag of 10 gives 100, below 400, and stays a press. A drag of 60 gives 3600 and is taken
    // over; it stops at x = 510, still inside the button, so leaving the button cannot be the
    // cause of the cancel. The handler hears Cancelled in place of Moved and then nothing on
    // release.
    const std::vector<std::pair<float, Phases>> drags{
        {10, {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}},
        {60, {TouchPhase::Began, TouchPhase::Cancelled}},
    };
    for (const auto& [distance, expected] : drags) {
        SCOPED_TRACE(distance);
        heard.clear();
        scroller->seen.clear();
        engine.touchBegan(Vec2(450, 500));
        engine.touchMoved(Vec2(450 + distance, 500));
        engine.touchEnded(Vec2(450 + distance, 500));
        EXPECT_EQ(heard, expected);
        // Cancelling stops the button's handler only; the interceptor goes on hearing the touch to
        // its end.
        EXPECT_EQ(scroller->seen, (Phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    }
}

}  // namespace
}  // namespace engine
