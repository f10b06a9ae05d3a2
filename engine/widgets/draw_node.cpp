/*
 * Stores each shape as a polygon in node space and fills them all in draw(). Rectangles, segments
 * and circles are turned into corner points when added, so drawing has a single path: transform
 * the points, tint the colour, fill. Shapes stay until clear(), and degenerate input adds nothing.
 */
#include "engine/widgets/draw_node.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/render_context.hpp"

namespace engine {

DrawNode* DrawNode::create() {
    return make<DrawNode>();
}

std::string DrawNode::getTypeName() const {
    return "DrawNode";
}

std::string DrawNode::getDumpDetail() const {
    return std::to_string(shapes_.size()) + " shapes";
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& colour) {
    shapes_.push_back({{origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, colour});
}

void DrawNode::drawSolidPolygon(std::span<const Vec2> points, const Color4B& colour) {
    if (points.size() >= 3) shapes_.push_back({{points.begin(), points.end()}, colour});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& colour) {
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    // The negated comparisons also refuse NaN, and a zero length would divide by zero below.
    if (!(length > 0) || !(radius > 0)) return;
    // The perpendicular, scaled to the radius: from (0, 200) to (200, 200) with radius 5 it is (0,
    // 5), so the band spans y 195 to 205.
    const Vec2 side = Vec2(-along.y, along.x) * (radius / length);
    shapes_.push_back({{from + side, to + side, to - side, from - side}, colour});
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, const Color4B& colour) {
    if (!(radius > 0)) return;
    std::vector<Vec2> rim;
    for (int i = 0; i < kCircleSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kCircleSegments;
        rim.push_back(centre + Vec2(float(std::cos(angle)), float(std::sin(angle))) * radius);
    }
    shapes_.push_back({std::move(rim), colour});
}

void DrawNode::clear() {
    shapes_.clear();
}

void DrawNode::draw(RenderContext& context, const Transform& nodeToWorld) {
    const std::uint8_t opacity = getDisplayedOpacity();
    std::vector<Vec2> world;
    for (const Shape& shape : shapes_) {
        world.clear();
        for (const Vec2& p : shape.points) world.push_back(nodeToWorld.apply(p));
        // Node opacity and shape alpha multiply: 128 with 128 gives 128 * 128 / 255 = 64.
        context.fillPolygon(world, multiply(shape.colour.rgb(), getColor()), multiply(opacity, shape.colour.a));
    }
}

}  // namespace engine
