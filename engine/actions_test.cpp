/*
 * Tests the built-in actions on nodes in a running scene, from zero durations and leftover time to
 * stopping, removal and refused starts. Each test hands actions to a node, advances whole frames
 * with step() and compares the node's properties or the recorded callbacks. Frame lengths are
 * chosen by the test, so the expected values can be worked out by hand.
 */
#include "engine/actions.hpp"
#include "engine/lifetime_probe_test_support.hpp"
#include "engine/node.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::EngineTest;

// Puts one node under a running scene root, as actions wait while their node is not running. Both
// pointers are plain ones and hold no reference of their own.
class ActionsTest : public EngineTest {
protected:
    ActionsTest() {
        parent = Node::create();
        node = Node::create();
        parent->addChild(node);
        engine.runScene(parent);
    }

    // One frame with the given delta, bypassing the clock.
    void step(double dt) { engine.director().stepFrame(dt); }

    Node* parent;
    Node* node;
};

// The negative duration in the rotateBy case counts as zero too. The composite cases check that
// stages without duration all complete in one step, such as three moves by 1 ending at x = 3.
TEST_F(ActionsTest, ZeroDurationActionsCompleteOnTheirFirstStep) {
    struct Case {
        const char* what;
        std::function<FiniteAction*()> make;
        std::function<bool(const Node&)> finished;
    };
    const Case cases[] = {
        {"moveTo", [] { return moveTo(0, {5, 6}); }, [](const Node& n) { return n.getPosition() == Vec2(5, 6); }},
        {"moveBy", [] { return moveBy(0, {5, 6}); }, [](const Node& n) { return n.getPosition() == Vec2(5, 6); }},
        {"scaleTo", [] { return scaleTo(0, 0.5f, 2); },
         [](const Node& n) { return n.getScaleX() == 0.5f && n.getScaleY() == 2; }},
        {"scaleBy", [] { return scaleBy(0, 3); }, [](const Node& n) { return n.getScale() == 3; }},
        {"rotateBy", [] { return rotateBy(-1, 45); }, [](const Node& n) { return n.getRotation() == 45; }},
        {"fadeOut", [] { return fadeOut(0); }, [](const Node& n) { return n.getOpacity() == 0; }},
        {"tintTo", [] { return tintTo(0, kColorGreen); }, [](const Node& n) { return n.getColor() == kColorGreen; }},
        {"hide", [] { return hide(); }, [](const Node& n) { return !n.isVisible(); }},
        {"sequence", [] { return sequence({delayTime(0), moveTo(0, {1, 1}), scaleTo(0, 2)}); },
         [](const Node& n) { return n.getPosition() == Vec2(1, 1) && n.getScale() == 2; }},
        {"repeat", [] { return repeat(moveBy(0, {1, 0}), 3); },
         [](const Node& n) { return n.getPosition() == Vec2(3, 0); }},
        {"eased", [] { return easeBackOut(moveTo(0, {7, 7})); },
         [](const Node& n) { return n.getPosition() == Vec2(7, 7); }},
    };
    for (const Case& c : cases) {
        // A new node for each case starts from default values, so scaling by 3 gives exactly 3 and
        // no case sees the result of another.
        Node* target = Node::create();
        parent->addChild(target);
        target->runAction(c.make());
        step(0.001);
        EXPECT_TRUE(c.finished(*target)) << c.what;
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.what;
    }
}

TEST_F(ActionsTest, OneLongStepRunsEveryStageOfASequenceOnceInOrder) {
    std::vector<std::string> log;
    node->runAction(sequence({
        floatTween(0, 1, 2, [&](float v) { log.push_back("first " + std::to_string(v)); }),
        callFunc([&] { log.push_back("call at x=" + std::to_string(int(node->getPositionX()))); }),
        sequence({moveBy(3, {30, 0}), floatTween(5, 6, 1, [&](float v) { log.push_back("last " + std::to_string(v)); })}),
    }));
    // The stages last 2 + 0 + 4 seconds, so this step passes the end of all of them. Each tween
    // then reports its end value once, with no values in between. The call logs x = 0 because the
    // move comes after it.
    step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1.000000", "call at x=0", "last 6.000000"}));
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, TweensInterpolateFromTheStartValue) {
    node->setPosition(100, 0);
    node->setOpacity(55);
    node->runAction(moveTo(2, {200, 100}));
    node->runAction(fadeIn(2));
    // Halfway, x is 100 + 100 / 2 and the opacity is 55 + 200 / 2, so the fade starts from the
    // node's opacity and not from 0.
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(150, 50));
    EXPECT_EQ(node->getOpacity(), 155);
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// From 350 to 10 the plain difference is -340, which becomes +20, so halfway is 360 and not
// wrapped to 0. A start of 720 is first reduced to 0. From -90 to 180 the difference of 270
// becomes -90, so halfway is -135.
TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
    const struct {
        float from;
        float to;
        float halfway;
    } cases[] = {{0, 90, 45}, {350, 10, 360}, {10, 350, 0}, {720, 90, 45}, {-90, 180, -135}};
    for (const auto& c : cases) {
        Node* target = Node::create();
        parent->addChild(target);
        target->setRotation(c.from);
        target->runAction(rotateTo(1, c.to));
        step(0.5);
        EXPECT_FLOAT_EQ(target->getRotation(), c.halfway) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    int rounds = 0;
    node->runAction(repeatForever(sequence({moveBy(1, {10, 0}), callFunc([&] { ++rounds; })})));
    // Two full rounds use 2 seconds, and the remaining 0.5 moves the third round half of its 10
    // units, to x = 25. The next step ends the third round, and the action still counts as
    // running.
    step(2.5);
    EXPECT_EQ(rounds, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    step(0.5);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Without a duration the whole frame time is left over, so carrying it on would never use it up.
// The restart has to wait for the next frame.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->runAction(repeatForever(callFunc([&] { ++calls; })));
    for (int i = 0; i < 4; ++i) step(1.0 / 60);
    EXPECT_EQ(calls, 4);
}

// The scale goes from 1 to 3 in 2 seconds, so it is 2 when the move ends. The callback must run
// once, although the spawn is updated in both steps.
TEST_F(ActionsTest, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
    int calls = 0;
    node->runAction(spawn({moveTo(1, {10, 0}), scaleTo(2, 3), callFunc([&] { ++calls; })}));
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    step(1);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// At a quarter of the time, quintic out gives 1 - 0.75^5, about 0.763, and sine out gives the sine
// of 22.5 degrees, about 0.383.
TEST_F(ActionsTest, EaseCurvesShapeTheProgress) {
    const struct {
        const char* what;
        FiniteAction* (*ease)(FiniteAction*);
        float atQuarter;
    } cases[] = {
        {"sine in", easeSineIn, 0.0761205f},
        {"sine out", easeSineOut, 0.3826834f},
        {"back out", easeBackOut, 0.8174097f},
        {"quintic out", easeQuinticOut, 0.7626953f},
    };
    for (const auto& c : cases) {
        float value = -1;
        node->runAction(c.ease(floatTween(0, 1, 1, [&](float v) { value = v; })));
        step(0.25);
        EXPECT_NEAR(value, c.atQuarter, 1e-5f) << c.what;
        // This finishes the action, so the next case runs alone on the node.
        step(0.75);
        EXPECT_FLOAT_EQ(value, 1) << c.what;
    }
}

// The curve peaks near 1.1, so the value reaches about 110 on the way to 100. The limit of 105
// leaves room for where the frames fall.
TEST_F(ActionsTest, BackOutOvershootsBeforeSettling) {
    float peak = 0;
    node->runAction(easeBackOut(floatTween(0, 100, 1, [&](float v) { peak = std::max(peak, v); })));
    for (int i = 0; i < 10; ++i) step(0.1);
    EXPECT_GT(peak, 105);
}

TEST_F(ActionsTest, StopByTagStopsOnlyTheTaggedAction) {
    Action* tagged = moveBy(1, {100, 0});
    tagged->setTag(3);
    node->runAction(tagged);
    // The second action carries no tag. Its full move shows that stopping by tag left it running.
    node->runAction(moveBy(1, {0, 100}));
    EXPECT_EQ(node->getActionByTag(3), tagged);
    node->stopActionByTag(3);
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 100));
    EXPECT_EQ(node->getActionByTag(3), nullptr);
}

// Stopping neither completes an action nor takes it back: half of the move and half of the quarter
// turn stay.
TEST_F(ActionsTest, StopAllActionsLeavesTheNodeWhereItWas) {
    node->runAction(moveBy(1, {100, 0}));
    node->runAction(repeatForever(rotateBy(1, 90)));
    step(0.5);
    node->stopAllActions();
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitUntilTheNodeRunsAndStopAtCleanup) {
    Node* outside = Node::create();
    // The node has no parent at first and loses it again below, so the test holds its own
    // reference to be able to look at it to the end.
    outside->retain();
    outside->runAction(moveBy(1, {100, 0}));
    step(0.5);
    EXPECT_EQ(outside->getPosition(), Vec2(0, 0));
    // The 0.5 seconds before this line did not count, so the move begins here and is half done
    // after the next step.
    parent->addChild(outside);
    step(0.5);
    EXPECT_EQ(outside->getPosition(), Vec2(50, 0));
    outside->removeFromParent();
    step(0.5);
    EXPECT_EQ(outside->getPosition(), Vec2(50, 0));
    EXPECT_EQ(outside->getNumberOfRunningActions(), 0u);
    outside->release();
}

// One node leaves through removeSelf, the other through a callback that removes it, both in the
// middle of a sequence. The long step would reach the later stages if the sequence did not notice
// that it was stopped.
TEST_F(ActionsTest, NodeRemovingItselfFromItsOwnActionIsSafe) {
    bool destroyed = false;
    auto* doomed = test::Probe<Node>::create(destroyed);
    parent->addChild(doomed);
    int after = 0;
    doomed->runAction(sequence({delayTime(0.1f), removeSelf(), callFunc([&] { ++after; }), moveBy(1, {5, 5})}));
    Node* other = Node::create();
    parent->addChild(other);
    other->runAction(sequence({callFunc([other] { other->removeFromParent(); }), moveBy(1, {1, 1})}));
    step(5);
    EXPECT_EQ(after, 0) << "stages after the removal must not run";
    EXPECT_TRUE(destroyed);
    // Only the fixture's own node is left under the parent.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// A running action can't be taken over by a second node, and a null part makes the composite or
// ease null instead of giving one that fails later.
TEST_F(ActionsTest, RunActionRefusesNullAndActionsAlreadyRunning) {
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    Action* move = moveBy(1, {10, 0});
    EXPECT_EQ(node->runAction(move), move);
    Node* other = Node::create();
    parent->addChild(other);
    EXPECT_EQ(other->runAction(move), nullptr);
    EXPECT_EQ(sequence({moveBy(1, {}), nullptr}), nullptr);
    EXPECT_EQ(easeSineOut(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
