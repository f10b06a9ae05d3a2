/*
 * Checks callback timing on two levels. The SchedulerTest cases drive a bare Scheduler with
 * hand-picked frame times and count the calls, using addresses of local variables as targets. The
 * EngineTest cases go through Node's scheduling methods and let the harness step whole frames,
 * which adds the rule that a node's callbacks depend on its being in the running scene.
 */
#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::EngineTest;

// Counts its per-frame updates so a test can tell whether scheduleUpdate is taking effect.
class CountingNode : public Node {
public:
    static CountingNode* create() { return make<CountingNode>(); }
    void update(float) override { ++updates; }
    int updates = 0;
};

TEST(SchedulerTest, RunsCallbacksByPriorityThenInSchedulingOrder) {
    Scheduler scheduler;
    std::vector<std::string> order;
    // Only the addresses matter here; they make four distinct targets.
    int a = 0, b = 0, c = 0, d = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { order.push_back("node update"); });
    scheduler.schedule([&](float) { order.push_back("keyed"); }, &b, 0, false, "k");
    scheduler.scheduleUpdate(&c, 1, false, [&](float) { order.push_back("late"); });
    scheduler.scheduleUpdate(&d, -1, false, [&](float) { order.push_back("session"); });
    scheduler.update(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"session", "node update", "keyed", "late"}));
}

TEST(SchedulerTest, IntervalCallbackGetsTheRealElapsedTimeAndFiresAtMostOncePerFrame) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> calls;
    scheduler.schedule([&](float dt) { calls.push_back(dt); }, &target, 1.0f, false, "tick");
    // The sums are 0.4, 0.8 and 1.2, so only the third frame reaches the interval, and the
    // callback receives the full 1.2.
    for (int i = 0; i < 3; ++i) scheduler.update(0.4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.2f, 1e-5f);
    // One long frame covers five intervals but gives a single call that receives all 5 seconds.
    scheduler.update(5.0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 5.0f, 1e-5f);
}

TEST(SchedulerTest, RepeatDelayAndOnceCountCallsExactly) {
    struct Case {
        const char* what;
        unsigned repeat;
        float interval;
        float delay;
        int framesOf100ms;
        int expectedCalls;
    };
    // Frames last 0.1 s. With two repeats at 0.2 s the calls fall on frames 2, 4 and 6, then stop
    // although 20 frames run. With a delay of 0.3 s and an interval of 0.5 s they fall on frames 3
    // and 8; the next would be frame 13, past the ten that run.
    const Case cases[] = {
        {"once after 0.25 s, not yet", 0, 0, 0.25f, 2, 0},
        {"once after 0.25 s", 0, 0, 0.25f, 10, 1},
        {"twice more after the first", 2, 0.2f, 0, 20, 3},
        {"forever every 0.2 s", Scheduler::kRepeatForever, 0.2f, 0, 10, 5},
        {"delay then interval", Scheduler::kRepeatForever, 0.5f, 0.3f, 10, 2},
        {"every frame", Scheduler::kRepeatForever, 0, 0, 7, 7},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        int target = 0, calls = 0;
        scheduler.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < c.framesOf100ms; ++i) scheduler.update(0.1);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
    }
}

TEST(SchedulerTest, KeysAreUnscheduledPerTargetAndReschedulingReplaces) {
    Scheduler scheduler;
    int first = 0, second = 0;
    int firstCalls = 0, secondCalls = 0, replacementCalls = 0;
    scheduler.schedule([&](float) { ++firstCalls; }, &first, 0, false, "tick");
    scheduler.schedule([&](float) { ++secondCalls; }, &second, 0, false, "tick");
    scheduler.update(0.1);
    scheduler.unschedule("tick", &first);
    // Same target and key as the second callback, so this takes its place and secondCalls stays at
    // 1.
    scheduler.schedule([&](float) { ++replacementCalls; }, &second, 0, false, "tick");
    scheduler.update(0.1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(replacementCalls, 1);
    EXPECT_FALSE(scheduler.isScheduled("tick", &first));
    EXPECT_TRUE(scheduler.isScheduled("tick", &second));
}

TEST(SchedulerTest, CallbacksMayUnscheduleThemselvesAndAddOthersForTheNextFrame) {
    Scheduler scheduler;
    int target = 0, selfCalls = 0, addedCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++selfCalls;
            scheduler.unschedule("self", &target);
            scheduler.schedule([&](float) { ++addedCalls; }, &target, 0, false, "added");
        },
        &target, 0, false, "self");
    // The callback removes its own entry and adds another while the list is being walked; the
    // added one must wait for the second update.
    scheduler.update(0.1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 0);
    scheduler.update(0.1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 1);
}

TEST(SchedulerTest, PausedTargetsNeitherRunNorCountTime) {
    Scheduler scheduler;
    int target = 0, calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &target, 1.0f, false, "k");
    scheduler.update(0.6);
    scheduler.pauseTarget(&target);
    // These 5 seconds must not count. The 0.6 s gathered before the pause is kept, so 0.3 s more
    // gives 0.9, still short, and the last 0.1 s completes the interval.
    scheduler.update(5.0);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(0.3);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, NodeScheduleWaitsUntilTheNodeRunsAndStopsAtCleanup) {
    CountingNode* node = CountingNode::create();
    // This extra reference keeps the node alive while it has no parent, both before addChild and
    // after removeFromParent, until the release at the end.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->scheduleUpdate();
    Node* parent = Node::create();
    engine.runScene(parent);
    engine.stepFrames(3);
    // The node is scheduled but not yet part of the running scene, so three frames pass without a
    // call.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->updates, 0);

    parent->addChild(node);
    engine.stepFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->updates, 3);

    node->removeFromParent();
    // Leaving the parent drops the schedule itself and doesn't just pause it.
    EXPECT_FALSE(node->isScheduled("tick"));
    engine.stepFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->updates, 3);
    node->release();
}

TEST_F(EngineTest, IntervalOfOneSecondFiresAfterOneSecondOfFrames) {
    Node* node = Node::create();
    engine.runScene(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "second");
    engine.advance(0.99);
    EXPECT_EQ(ticks, 0);
    engine.advance(0.01);
    EXPECT_EQ(ticks, 1);
    // Ten more one-second intervals on top of the first call make 11.
    engine.advance(10.0);
    EXPECT_EQ(ticks, 11);
}

TEST_F(EngineTest, NodeRemovingItselfInsideItsOwnCallbackIsSafe) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    engine.runScene(parent);
    int calls = 0;
    child->schedule(
        [&, child](float) {
            ++calls;
            child->removeFromParent();
            child->setPosition(1, 1);  // still alive until the frame ends
        },
        "suicide");
    // Three frames but one call: removing the node inside the callback also ended its schedule.
    engine.stepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
