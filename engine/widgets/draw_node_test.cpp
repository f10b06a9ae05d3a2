/*
 * Adds one shape of each kind to a node at (100, 100) and reads pixels inside and just outside
 * each. Sample points are in world space, so each is the shape's own coordinate plus 100.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::EngineTest;

TEST_F(EngineTest, DrawNodeFillsItsShapesInTheirColoursWhereTheNodeStands) {
    DrawNode* shapes = DrawNode::create();
    shapes->setPosition(100, 100);
    shapes->drawSolidRect(Vec2(0, 0), Vec2(50, 40), Color4B{255, 0, 0, 255});
    const std::vector<Vec2> triangle{{100, 0}, {200, 0}, {100, 100}};
    shapes->drawSolidPolygon(triangle, Color4B{0, 255, 0, 255});
    shapes->drawSegment(Vec2(0, 200), Vec2(200, 200), 5, Color4B{0, 0, 255, 255});
    shapes->drawSolidCircle(Vec2(300, 50), 20, Color4B{255, 255, 255, 255});
    // Two points make no polygon and a segment of zero length has no direction, so neither is
    // stored and the count stays at four.
    shapes->drawSolidPolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, kColor4White);
    shapes->drawSegment(Vec2(5, 5), Vec2(5, 5), 3, kColor4White);
    EXPECT_EQ(shapes->getShapeCount(), 4u);

    // The last sample is 18 right and 18 up from the circle's centre, about 25.5 away: outside
    // radius 20, though inside its bounding square.
    test::expectColours(test::renderTree(*shapes), {{125, 120, test::kRed},
                                                    {155, 120, test::kBackground},
                                                    {210, 110, test::kGreen},
                                                    {280, 180, test::kBackground},
                                                    {150, 302, test::kBlue},
                                                    {150, 308, test::kBackground},
                                                    {400, 150, test::kWhite},
                                                    {418, 168, test::kBackground}});

    shapes->setOpacity(0);
    EXPECT_EQ(test::colourAt(test::renderTree(*shapes), 125, 120), test::kBackground);
    shapes->clear();
    // Opacity is restored first, so an empty picture here can come from clear() alone.
    shapes->setOpacity(255);
    EXPECT_EQ(test::colourAt(test::renderTree(*shapes), 125, 120), test::kBackground);
}

}  // namespace
}  // namespace engine
