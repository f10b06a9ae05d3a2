#pragma once

#include <span>
#include <vector>

#include "engine/node.hpp"
#include "engine/widgets/color4b.hpp"

namespace engine {

// Solid shapes in the node's own space, drawn in the order they were added, each in its colour
// (with its alpha) under the node's displayed opacity.
class DrawNode : public Node {
public:
    static constexpr int kCircleSegments = 48;

    static DrawNode* create();
    std::string getTypeName() const override;
    // The number of shapes.
    std::string getDumpDetail() const override;

    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& colour);
    // Any simple polygon; fewer than three points draw nothing.
    void drawSolidPolygon(std::span<const Vec2> points, const Color4B& colour);
    // A line as a band `radius` wide on each side.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& colour);
    void drawSolidCircle(const Vec2& centre, float radius, const Color4B& colour);
    void clear();
    std::size_t getShapeCount() const { return shapes_.size(); }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        Color4B colour;
    };

    std::vector<Shape> shapes_;
};

}  // namespace engine
