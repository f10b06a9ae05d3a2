/*
 * Checks node transforms against hand-worked placements, then by round trips through a nested
 * pair, bounding boxes and hit tests. Points go from node to world and back, so the matrix and its
 * inverse are both covered. Comparisons allow a small tolerance wherever rotation brings in
 * rounding, and are exact elsewhere for boxes.
 */
#include "engine/node.hpp"
#include "engine/testing/engine_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::EngineTest;

// Sine and cosine of 90 or 180 degrees are not exact in floating point, so equality would fail on
// correct results.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 local;
    Vec2 world;  // where `local` lands with the parent at the origin
};

TEST_F(EngineTest, NodeToWorldPlacesTheAnchorOnThePositionAndTurnsClockwise) {
    // In the sixth row the anchor point is (50, 25), so local (100, 25) lies 50 to its right; a
    // clockwise quarter turn points that down, giving (100, 50). In the last row the offset (50,
    // 25) is halved and reversed to (-25, -12.5), giving (75, 87.5).
    const Placement cases[] = {
        {{0, 0}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20}, {10, 20}},
        {{540, 960}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {0, 0}, {490, 935}},
        {{540, 960}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, {0, 0}, {440, 910}},
        {{0, 0}, {0, 0}, {100, 50}, 2, 3, 0, {10, 10}, {20, 30}},
        {{0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {10, 0}, {0, -10}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, {100, 25}, {100, 50}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 0.5f, 0.5f, 180, {100, 50}, {75, 87.5f}},
    };
    for (const Placement& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // Names the row in a failure message, since the assertions in the loop share the same
        // source lines.
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scaleX << "," << c.scaleY);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

// Both nodes are rotated and the inner one is scaled unevenly, so multiplying the matrices in the
// wrong order would change the result.
TEST_F(EngineTest, WorldAndNodeSpaceRoundTripThroughNestedTransforms) {
    Node* outer = Node::create();
    outer->setPosition(300, 400);
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setContentSize(Size(200, 200));
    outer->setRotation(30);
    outer->setScale(1.5f);
    Node* inner = Node::create();
    inner->setPosition(50, 60);
    inner->setAnchorPoint(Vec2(0.25f, 0.75f));
    inner->setContentSize(Size(80, 40));
    inner->setRotation(-75);
    inner->setScale(0.8f, 1.25f);
    outer->addChild(inner);

    // The last two points lie outside the 80 by 40 content: conversion does not clamp to the
    // node's size.
    for (const Vec2 p : {Vec2(0, 0), Vec2(80, 40), Vec2(-13.5f, 22), Vec2(1000, -500)}) {
        expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p);
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(p)), p);
    }
    // The child's origin seen from the world equals the parent's map of the child's origin in the parent.
    expectNear(inner->convertToWorldSpace(Vec2(0, 0)),
               outer->convertToWorldSpace(inner->getNodeToParentTransform().apply(Vec2(0, 0))));
}

TEST_F(EngineTest, BoundingBoxIsTheTransformedContentInTheParent) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setScale(2);
    // Doubled to 200 by 100 and centred on (200, 300), the box starts at (100, 250). The quarter
    // turn below swaps the sides to 100 by 200, so the corner moves to (150, 200).
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 250, 200, 100));
    node->setRotation(90);
    const Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.origin.x, 150, 1e-3f);
    EXPECT_NEAR(turned.origin.y, 200, 1e-3f);
    EXPECT_NEAR(turned.size.width, 100, 1e-3f);
    EXPECT_NEAR(turned.size.height, 200, 1e-3f);
}

TEST_F(EngineTest, HitTestUsesTheContentRectangleAndMissesASquashedNode) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(10, 10);
    EXPECT_TRUE(node->hitTest(Vec2(10, 10)));
    // The content spans 10 to 110 across and 10 to 60 up. This is its far corner, so the edges
    // count as inside, while x = 111 is just beyond.
    EXPECT_TRUE(node->hitTest(Vec2(110, 60)));
    EXPECT_FALSE(node->hitTest(Vec2(111, 30)));

    // Squashing the width to zero leaves the matrix without an inverse, so even the node's own
    // position misses.
    node->setScaleX(0);
    EXPECT_FALSE(node->hitTest(Vec2(10, 10)));
    EXPECT_TRUE(std::isnan(node->convertToNodeSpace(Vec2(10, 10)).x));
}

}  // namespace
}  // namespace engine
