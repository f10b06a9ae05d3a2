/*
 * Sends touches and keys through the engine harness and compares the calls that reach the
 * listeners with the expected ones. The fixture starts a scene, and its helpers add named nodes
 * and attach listeners that write each phase to a shared log. That log shows the order of delivery
 * as well as which listeners were left out. The tests cover ordering, claiming and swallowing,
 * listeners that are paused, disabled or dropped, and a node removed in the middle of a touch.
 */
#include "engine/event_dispatcher.hpp"
#include "engine/lifetime_probe_test_support.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::EngineTest;

class EventDispatcherTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so the scene and the log start afresh.
    EventDispatcherTest() { scene = engine.runScene(); }

    Node* addNode(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(Size(1080, 1920));
        parent->addChild(node, z);
        return node;
    }

    // A listener that logs its node's name for every phase and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Copied now, so the node must have its name before listen() is called, and the callbacks
        // need no pointer to the node.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back("began " + name);
            // The touch's location plays no part here: the dispatcher does no hit test and goes by
            // this return value alone.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back("moved " + name); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back("ended " + name); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back("cancelled " + name); };
        listener->setSwallowTouches(swallows);
        engine.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Scene* scene;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, FrontMostNodesHearATouchFirst) {
    Node* back = addNode(scene, "back");
    Node* front = addNode(scene, "front");
    Node* raised = addNode(scene, "raised", 5);
    Node* lowered = addNode(scene, "lowered", -5);
    Node* child = addNode(back, "back.child");
    Node* under = addNode(back, "back.under", -1);
    Node* hidden = addNode(front, "front.hidden");
    hidden->setVisible(false);  // the dispatcher does not look at visibility
    // Every listener declines, so the touch travels through the whole list and the log shows the
    // complete order.
    for (Node* node : {back, front, raised, lowered, child, under, hidden}) listen(node, false, false);

    engine.touchBegan(Vec2(10, 10));
    // The scene's children by z-order are lowered (-5), back (0), front (0) and raised (5), and
    // the walk runs from the last to the first. A child at zero comes ahead of its parent, as
    // front.hidden does, while back.under at -1 comes after back.
    EXPECT_EQ(log, (std::vector<std::string>{"began raised", "began front.hidden", "began front", "began back.child",
                                             "began back", "began back.under", "began lowered"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimStopsTheTouchReachingNodesBehind) {
    // front is added last and so is asked first. When its claim swallows, back hears nothing;
    // otherwise both claim the touch and both hear each later phase, front still leading.
    const struct {
        bool swallows;
        std::vector<std::string> expected;
    } cases[] = {
        {true, {"began front", "moved front", "ended front"}},
        {false, {"began front", "began back", "moved front", "moved back", "ended front", "ended back"}},
    };
    for (const auto& c : cases) {
        log.clear();
        Node* back = addNode(scene, "back");
        Node* front = addNode(scene, "front");
        listen(back, true, false);
        listen(front, true, c.swallows);
        engine.touchBegan(Vec2(5, 5));
        engine.touchMoved(Vec2(6, 6));
        engine.touchEnded(Vec2(6, 6));
        EXPECT_EQ(log, c.expected) << "swallows " << c.swallows;
        // Takes the listeners away along with the nodes, so the next case hears only from its own
        // two.
        scene->removeAllChildren();
    }
}

TEST_F(EventDispatcherTest, OnlyClaimersHearTheRestOfATouch) {
    Node* back = addNode(scene, "back");
    Node* front = addNode(scene, "front");
    listen(back, true, false);
    listen(front, false, false);
    engine.touchBegan(Vec2(5, 5));
    // The cancel goes to back alone, since front declined, and takes the touch out of the
    // dispatcher's map.
    engine.touchCancelled(Vec2(5, 5));
    engine.touchEnded(Vec2(5, 5));  // no longer down: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"began front", "began back", "cancelled back"}));
}

TEST_F(EventDispatcherTest, TouchReportsItsLocationsInDesignUnits) {
    Node* node = addNode(scene, "node");
    node->setPosition(100, 200);
    Vec2 start, previous, local;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        local = node->convertTouchToNodeSpace(touch);
    };
    engine.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    engine.touchBegan(Vec2(150, 250));
    engine.touchMoved(Vec2(160, 270));
    // After a single move the previous location is still the one where the touch began.
    EXPECT_EQ(start, Vec2(150, 250));
    EXPECT_EQ(previous, Vec2(150, 250));
    // The touch at (160, 270) less the node's position of (100, 200).
    EXPECT_EQ(local, Vec2(60, 70));
}

TEST_F(EventDispatcherTest, ListenersWaitForTheirNodeToRunAndGoAtCleanup) {
    Node* outside = Node::create();
    outside->setName("outside");
    // The node is taken off its parent halfway through, so the test holds a reference of its own
    // until the release at the end.
    outside->retain();
    listen(outside, true, true);
    // The listener was added while its node was not running, so it is paused and the tap reaches
    // nobody. Adding the node to the running scene below wakes it without a second registration.
    engine.tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    scene->addChild(outside);
    engine.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"began outside", "ended outside"}));
    // Unlike a push over the scene, removal from the parent cleans the node up, so its
    // registration is dropped and not merely paused.
    outside->removeFromParent();
    scene->addChild(outside);
    engine.tap(Vec2(1, 1));
    EXPECT_EQ(log.size(), 2u) << "cleanup dropped the listener";
    outside->release();
}

TEST_F(EventDispatcherTest, DisabledListenersAreSkipped) {
    Node* node = addNode(scene, "node");
    // Disabled after registration: the flag is read at each dispatch, so the change needs no new
    // registration.
    listen(node, true, true)->setEnabled(false);
    engine.tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, NodeRemovedByItsOwnTouchHandlerIsSafe) {
    bool destroyed = false;
    auto* doomed = test::Probe<Node>::create(destroyed);
    scene->addChild(doomed);
    // The z-order of -1 puts this node behind doomed, so it is asked after doomed has already
    // removed itself, which shows that the walk goes on.
    Node* behind = addNode(scene, "behind", -1);
    listen(behind, true, false);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [doomed](Touch*, Event*) {
        // Drops the listener while its own callback is running. Returning true still makes it a
        // claimer, but its registration is no longer active, so the end of the touch passes it
        // over.
        doomed->removeFromParent();
        return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { log.push_back("ended doomed"); };
    engine.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);
    engine.touchBegan(Vec2(1, 1));
    engine.touchEnded(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"began behind", "ended behind"}));
    // The pool drained at the end of a frame lets go of the reference left from creation, so the
    // node's death is checked only after a step.
    engine.stepFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(EventDispatcherTest, KeyReleasesReachEveryKeyboardListenerOfTheRunningScene) {
    Node* node = addNode(scene, "node");
    std::vector<int> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode key, Event* event) {
        EXPECT_EQ(static_cast<EventKeyboard*>(event)->getKeyCode(), key);
        keys.push_back(int(key));
    };
    engine.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    engine.pressBack();
    // A code without a name in KeyCode is passed on unchanged, as the dispatcher does not
    // interpret keys. The 6 expected below is KeyCode::Back.
    engine.keyReleased(KeyCode(82));
    EXPECT_EQ(keys, (std::vector<int>{6, 82}));

    // The pushed scene takes over at the next frame, so a step must come before the key. After it
    // the node is not in the running scene's tree, so its listener gets no rank and is left out.
    engine.director().pushScene(Scene::create());
    engine.stepFrames(1);
    engine.pressBack();
    EXPECT_EQ(keys.size(), 2u) << "the scene below is paused";
}

}  // namespace
}  // namespace engine
