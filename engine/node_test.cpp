/*
 * Exercises the scene-graph node through its public calls: child order and lookup, refused
 * insertions, positions tied to the parent's size, opacity and visibility passed down a tree, and
 * running state. Two helpers build named nodes and a three-level chain; the tests change the tree
 * and compare what the getters then report. No test steps a frame, so the autoreleased nodes can
 * be held as plain pointers to the end.
 */
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::EngineTest;

// Stores z on the node before it has a parent. addChild() without a z argument keeps that value,
// and one with a z replaces it.
Node* named(const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    node->setLocalZOrder(z);
    return node;
}

struct Chain {
    Node* root;
    Node* child;
    Node* grandchild;
};

// The root has no parent, and each lower node hangs from the one above. Three levels let a test
// tell a parent's effect from that of a more distant ancestor.
Chain makeChain() {
    Chain chain{Node::create(), Node::create(), Node::create()};
    chain.root->addChild(chain.child);
    chain.child->addChild(chain.grandchild);
    return chain;
}

// Keeps the order of getChildren(), which is what the sorting test compares.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

TEST_F(EngineTest, ChildrenSortByZOrderAndKeepInsertionOrderWithinOne) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"));
    parent->addChild(named("e"), -1);
    // The z values are a 1, b -1, c 1, d 0 (its own) and e -1. Ascending z gives the groups b e, d
    // and a c, each in the order of adding.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // A new z-order counts as a new arrival among equals.
    parent->getChildByName("a")->setLocalZOrder(0);
    // Returning to 1 puts a behind c, which never left that group, so the last two names swap.
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
}

TEST_F(EngineTest, AddChildKeepsTheChildsOwnZOrderTagAndName) {
    Node* parent = Node::create();
    Node* child = named("kept", 4);
    child->setTag(9);
    parent->addChild(child);
    EXPECT_EQ(child->getLocalZOrder(), 4);
    EXPECT_EQ(parent->getChildByTag(9), child);
    EXPECT_EQ(parent->getChildByName("kept"), child);

    // Explicit arguments win over the node's own values: this one ends with z 2 and tag 7.
    Node* tagged = Node::create();
    parent->addChild(tagged, 2, 7);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(tagged->getLocalZOrder(), 2);
}

TEST_F(EngineTest, RefusedAddChildLeavesTheTreeAlone) {
    auto [root, child, grandchild] = makeChain();
    grandchild->addChild(root);  // a cycle
    child->addChild(child);      // itself
    Node* other = Node::create();
    // The tag argument shows that a refusal comes before any write: the child must still report
    // kInvalidTag, not 5.
    other->addChild(child, 0, 5);  // child already has a parent
    root->addChild(nullptr);

    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(child->getTag(), Node::kInvalidTag);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(child->getChildrenCount(), 1u);
}

// The visiting order is target, first, deep, second. The "dup" below first is therefore met before
// the shallower one that was added to the root later.
TEST_F(EngineTest, FindByNameSearchesPreOrderFromTheNodeItself) {
    Node* root = named("target");
    Node* first = named("first");
    Node* deep = named("dup");
    Node* second = named("dup");
    root->addChild(first);
    first->addChild(deep);
    root->addChild(second);

    EXPECT_EQ(root->findByName("target"), root);
    EXPECT_EQ(root->findByName("dup"), deep);
    EXPECT_EQ(root->findByName("none"), nullptr);
    EXPECT_EQ(root->getChildByName("dup"), second) << "getChildByName looks at direct children only";
}

// The position is the fraction times the parent's size: 0.5 * 200 = 100 and 0.25 * 100 = 25. It
// must be worked out again on a resize, giving (200, 75) for 400 by 300.
TEST_F(EngineTest, NormalizedPositionFollowsTheParentsSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));

    parent->setContentSize(Size(400, 300));
    EXPECT_EQ(child->getPosition(), Vec2(200, 75));
    // The parent sits unscaled at the origin, so the child's world origin equals its position.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(200, 75));

    // An absolute position ends the link to the parent's size. Were it still active, the 50 by 50
    // resize would move the child to (25, 12.5).
    child->setPosition(10, 20);
    EXPECT_FALSE(child->isUsingNormalizedPosition());
    parent->setContentSize(Size(50, 50));
    EXPECT_EQ(child->getPosition(), Vec2(10, 20));
}

TEST_F(EngineTest, LayersAndScenesCoverTheVisibleAreaAndPlaceTheirOrigin) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1080, 1920));
    // With this flag the transform adds the anchor offset to the position, so an unscaled layer
    // has its lower left corner, not its anchor, at (100, 200).
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(100, 200);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 200));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1080, 1920));
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
}

// A cascading parent multiplies: 128 * 128 / 255 is about 64. The grandchild has its own 255, so
// it shows 64 once both levels above it cascade, and stays at 255 while its direct parent does
// not.
TEST_F(EngineTest, DisplayedOpacityCascadesOnlyFromParentsThatAskForIt) {
    auto [parent, child, grandchild] = makeChain();
    parent->setOpacity(128);
    child->setOpacity(128);

    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(EngineTest, VisibleInHierarchyNeedsEveryAncestorVisible) {
    auto [root, child, grandchild] = makeChain();
    EXPECT_TRUE(grandchild->isVisibleInHierarchy());
    // Hiding the root leaves the grandchild's own flag set; only the query that walks the
    // ancestors notices.
    root->setVisible(false);
    EXPECT_TRUE(grandchild->isVisible());
    EXPECT_FALSE(grandchild->isVisibleInHierarchy());
}

TEST_F(EngineTest, RunningStateFollowsTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    engine.runScene(parent);
    EXPECT_TRUE(child->isRunning());

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // The parent drops its reference here, but the pool still holds the one from create(), so the
    // node can be queried on the next line.
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
}

}  // namespace
}  // namespace engine
