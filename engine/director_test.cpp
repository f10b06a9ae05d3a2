/*
 * Tests the director through the engine harness: when scene changes land, what happens to a
 * covered scene, the order of work within a frame, and stopping, ending and resetting. Probe
 * objects turn a flag true when they are destroyed, and a journal scene writes down when it enters
 * and leaves. Both report to local variables of the test, so the scenes have to be gone, or at
 * least silent, before those variables go out of scope.
 */
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/lifetime_probe_test_support.hpp"
#include "engine/scene.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::EngineTest;
using ProbeScene = test::Probe<Scene>;

// A scene that records entering and leaving.
class JournalScene : public Scene {
public:
    // The journal is attached before init() runs and is kept as a plain pointer, so the vector
    // must outlive the scene.
    static JournalScene* create(std::vector<std::string>& journal, std::string name) {
        return makeWith<JournalScene>([&](JournalScene& scene) {
            scene.journal_ = &journal;
            scene.setName(std::move(name));
            return scene.init();
        });
    }
    // Entering is recorded after the base class has entered and leaving before the base class
    // exits, so both entries fall between the base class's own two steps.
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back("enter " + getName());
    }
    void onExit() override {
        journal_->push_back("exit " + getName());
        Scene::onExit();
    }

private:
    std::vector<std::string>* journal_ = nullptr;
};

TEST_F(EngineTest, ReplaceTakesEffectNextFrameAndTheLastReplaceWins) {
    bool firstGone = false, middleGone = false, lastGone = false;
    ProbeScene* first = ProbeScene::create(firstGone);
    engine.director().runWithScene(first);
    ProbeScene* middle = ProbeScene::create(middleGone);
    ProbeScene* last = ProbeScene::create(lastGone);

    bool stillRunningInCallback = false;
    // Both replacements are asked for in a scheduler callback, when this frame's scene change has
    // already been applied, so neither can take effect before the next step.
    first->scheduleOnce(
        [&](float) {
            engine.director().replaceScene(middle);
            engine.director().replaceScene(last);
            stillRunningInCallback = engine.director().getRunningScene() == first && first->isRunning();
        },
        0, "leave");
    engine.stepFrames(1);
    EXPECT_TRUE(stillRunningInCallback);
    EXPECT_FALSE(firstGone) << "the outgoing scene lives until the next frame starts";
    EXPECT_EQ(engine.director().getRunningScene(), first);
    EXPECT_TRUE(middleGone) << "a replaced pending scene is dropped with the frame's pool";

    // This step begins with the switch to last. The stack no longer holds first, so it exits, is
    // cleaned up and dies when applySceneChange drops its reference.
    engine.stepFrames(1);
    EXPECT_EQ(engine.director().getRunningScene(), last);
    EXPECT_TRUE(last->isRunning());
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(lastGone);
    // Resetting here makes the last scene die while the flag it reports to is still in scope.
    Director::reset();
    EXPECT_TRUE(lastGone);
}

TEST_F(EngineTest, PushPausesTheSceneBelowAndPopResumesIt) {
    std::vector<std::string> journal;
    JournalScene* below = JournalScene::create(journal, "below");
    engine.director().runWithScene(below);
    int belowTicks = 0;
    below->schedule([&](float) { ++belowTicks; }, "tick");
    // Sixty units over one second is about one unit per frame of 1/60 s, so an action that kept
    // running under the pushed scene would show in the position.
    below->runAction(moveBy(1, {60, 0}));
    engine.stepFrames(1);

    bool topGone = false;
    ProbeScene* top = ProbeScene::create(topGone);
    engine.director().pushScene(top);
    engine.stepFrames(1);
    EXPECT_EQ(engine.director().getRunningScene(), top);
    EXPECT_FALSE(below->isRunning());
    // Sampled after the frame that made the switch, so the ten frames that follow must change
    // neither value.
    const int ticksWhenPushed = belowTicks;
    const float xWhenPushed = below->getPositionX();
    engine.stepFrames(10);
    EXPECT_EQ(belowTicks, ticksWhenPushed);
    EXPECT_EQ(below->getPositionX(), xWhenPushed);

    engine.director().popScene();
    engine.stepFrames(1);
    EXPECT_EQ(engine.director().getRunningScene(), below);
    EXPECT_TRUE(topGone);
    // The scene change comes before the scheduler within a frame, so the returning scene ticks in
    // the very frame that brings it back.
    EXPECT_EQ(belowTicks, ticksWhenPushed + 1);
    EXPECT_GT(below->getPositionX(), xWhenPushed);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter below", "exit below", "enter below"}));
    // The purge exits the running scene, which then writes to the journal, so it has to happen
    // while the vector still exists.
    Director::reset();
    EXPECT_EQ(journal.back(), "exit below");
}

TEST_F(EngineTest, SceneCallsThatCannotWorkAreRefused) {
    Scene* first = Scene::create();
    engine.director().runWithScene(first);
    engine.director().runWithScene(Scene::create());
    // Only one scene is on the stack, because the second runWithScene was refused, so there is
    // nothing to return to and first stays on top.
    engine.director().popScene();
    engine.director().replaceScene(nullptr);
    engine.director().pushScene(nullptr);
    engine.stepFrames(1);
    EXPECT_EQ(engine.director().getRunningScene(), first);
}

TEST_F(EngineTest, OneFrameRunsQueueSchedulerActionsThenPoolInThatOrder) {
    std::vector<std::string> order;
    Scene* scene = engine.runScene();
    bool probeGone = false;
    // Nothing but the autorelease pool holds this node, so its death marks the moment the pool is
    // drained.
    test::Probe<Node>::create(probeGone);
    // The four pieces of work are registered in the exact reverse of the expected order, so the
    // result can come only from the frame's own sequence. The action also reports whether the pool
    // was drained too early.
    scene->runAction(callFunc([&] { order.push_back(probeGone ? "action after drain" : "action"); }));
    scene->schedule([&](float) { order.push_back("node schedule"); }, "k");
    engine.director().getScheduler()->scheduleUpdate(&order, -1, false, [&](float) { order.push_back("session"); });
    MainThreadQueue::instance().post([&] { order.push_back("queued"); });
    engine.stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "session", "node schedule", "action"}));
    EXPECT_TRUE(probeGone);
}

TEST_F(EngineTest, StoppedAnimationRunsNoFramesAndRestartsWithoutATimeJump) {
    Scene* scene = engine.runScene();
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "frame");
    engine.stepFrames(1);
    engine.director().stopAnimation();
    // Two minutes pass while stopped. They must show neither as callbacks now nor as one huge
    // delta after the restart.
    engine.advance(120);
    EXPECT_EQ(deltas.size(), 1u);
    engine.director().startAnimation();
    engine.stepFrames(2);
    ASSERT_EQ(deltas.size(), 3u);
    // The first frame after the restart has no elapsed time; the one after it is back to the
    // normal 1/60 s.
    EXPECT_FLOAT_EQ(deltas[1], 0);
    EXPECT_NEAR(deltas[2], 1.0f / 60, 1e-6f);
}

TEST_F(EngineTest, EndReleasesEverySceneOnTheNextLoop) {
    bool belowGone = false, topGone = false;
    engine.director().runWithScene(ProbeScene::create(belowGone));
    engine.director().pushScene(ProbeScene::create(topGone));
    engine.stepFrames(1);
    engine.director().end();
    // end() only notes the request. The scenes go at the start of the next mainLoop, which then
    // runs no frame.
    EXPECT_FALSE(engine.director().hasEnded());
    engine.stepFrames(1);
    EXPECT_TRUE(engine.director().hasEnded());
    // The covered scene is not the running one, so it is the clearing of the stack that releases
    // it.
    EXPECT_TRUE(belowGone);
    EXPECT_TRUE(topGone);
    EXPECT_EQ(engine.director().getRunningScene(), nullptr);
}

TEST_F(EngineTest, ResetGivesAFreshDirectorAndReleasesTheOldScenes) {
    bool gone = false;
    engine.director().runWithScene(ProbeScene::create(gone));
    int session = 0;
    // The callback is keyed by the address of a local and not by a node, so cleaning up scenes
    // cannot remove it; the scheduler itself has to be cleared or replaced.
    engine.director().getScheduler()->scheduleUpdate(&session, -1, false, [](float) {});
    Director::reset();
    EXPECT_TRUE(gone);
    // Has to be asked before the next line, where getInstance makes a new director.
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isUpdateScheduled(&session));
}

TEST_F(EngineTest, DirectorReportsTheViewsVisibleArea) {
    EXPECT_EQ(engine.director().getVisibleSize(), Size(1080, 1920));
    EXPECT_EQ(engine.director().getWinSize(), Size(1080, 1920));
    engine.director().setContentScaleFactor(0.5f);
    // The refused zero leaves the earlier 0.5 in place, just as the refused interval of -1 below
    // leaves the default.
    engine.director().setContentScaleFactor(0);
    EXPECT_FLOAT_EQ(engine.director().getContentScaleFactor(), 0.5f);
    engine.director().setAnimationInterval(-1);
    EXPECT_DOUBLE_EQ(engine.director().getAnimationInterval(), 1.0 / 60);
}

}  // namespace
}  // namespace engine
