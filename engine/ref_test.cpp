/*
 * Follows reference counts through creation, parenting, removal and the end of a frame. A new
 * node's first reference belongs to the autorelease pool, which stepFrames() drains; parents,
 * retain() and RefPtr add further ones. Probe nodes set a flag on destruction, so a test can ask
 * whether an object is gone without touching it.
 */
#include "engine/director.hpp"
#include "engine/lifetime_probe_test_support.hpp"
#include "engine/node.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::EngineTest;
using ProbeNode = test::Probe<Node>;

class FailingNode : public Node {
public:
    // Sends make() down its failure branch, where the object is released directly.
    bool init() override { return false; }
};

TEST_F(EngineTest, UnclaimedNodeDiesWhenThePoolDrainsAtTheEndOfTheFrame) {
    bool destroyed = false;
    ProbeNode::create(destroyed);
    EXPECT_FALSE(destroyed);
    engine.stepFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(EngineTest, ChildrenRetainedByTheirParentSurviveTheDrain) {
    bool parentGone = false, childGone = false;
    ProbeNode* child = ProbeNode::create(childGone);
    ProbeNode* parent = ProbeNode::create(parentGone);
    parent->addChild(child);
    engine.runScene(parent);
    engine.stepFrames(3);
    EXPECT_FALSE(parentGone);
    EXPECT_FALSE(childGone);
    // The drain took the creation reference, so the parent's is the one left.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Lets go of the running scene, which destroys the parent and, through it, the child. Neither
    // pointer may be used from here on.
    Director::reset();
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}

TEST_F(EngineTest, RemovedChildIsReleasedAtTheEndOfTheFrameUnlessRetained) {
    bool firstGone = false, secondGone = false;
    Node* parent = Node::create();
    ProbeNode* first = ProbeNode::create(firstGone);
    ProbeNode* second = ProbeNode::create(secondGone);
    parent->addChild(first);
    parent->addChild(second);
    engine.runScene(parent);
    // Drains the creation references first, so that the parent alone keeps both children when they
    // are removed.
    engine.stepFrames(1);

    second->retain();
    parent->removeAllChildren();
    EXPECT_FALSE(firstGone) << "removal must not destroy the child at once";
    engine.stepFrames(1);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    second->release();
    EXPECT_TRUE(secondGone);
}

TEST_F(EngineTest, FailedSetUpYieldsNullAndFreesTheObject) {
    // An unchanged pool size shows that the failed object was never queued; queuing it as well as
    // releasing it would leave a dangling pointer.
    const std::size_t pooled = AutoreleasePool::instance().size();
    EXPECT_EQ(make<FailingNode>(), nullptr);
    EXPECT_EQ(AutoreleasePool::instance().size(), pooled);
}

TEST_F(EngineTest, RefPtrHoldsOneReferenceWhileItLives) {
    bool destroyed = false;
    {
        RefPtr<ProbeNode> held = ProbeNode::create(destroyed);
        RefPtr<ProbeNode> copy = held;
        // The three are the pool's, held's and copy's. The next frame takes away the pool's, and
        // the end of the scope the other two.
        EXPECT_EQ(held->getReferenceCount(), 3u);
        engine.stepFrames(1);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine
