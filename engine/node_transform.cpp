/*
 * Converts points and rectangles between a node's own space, its parent's and the world. One
 * function builds the local matrix from position, anchor, scale and rotation; the world matrix
 * multiplies these up the parent chain, and point conversion and hit testing go through it or its
 * inverse. Nothing is cached here, so results follow the latest setters at the cost of a walk to
 * the root.
 */
#include "engine/event.hpp"
#include "engine/node.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

Transform Node::getNodeToParentTransform() const {
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const auto cosR = float(std::cos(radians));
    const auto sinR = float(std::sin(radians));
    // Clockwise rotation with y up: (1, 0) turns towards (0, -1).
    Transform t{cosR * scaleX_, -sinR * scaleX_, sinR * scaleY_, cosR * scaleY_, 0, 0};

    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pivot = getPosition();
    // Cancels the anchor's shift, so an unscaled, unrotated node has its origin on the position;
    // scale and rotation still turn about the anchor.
    if (ignoreAnchorPointForPosition_) pivot = pivot + anchor;
    // The anchor point lands on the pivot; scale and rotation turn about it.
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    // For anchor point (50, 25), scale 2 and position (540, 960), the origin lands at (540 - 100,
    // 960 - 50) = (440, 910).
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Ancestors multiply from the left, so a point passes through the node's own transform first
    // and the root's last.
    for (const Node* node = parent_; node; node = node->parent_) t = node->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    const auto inverse = getNodeToWorldTransform().inverse();
    // A zero scale has no inverse. NaN makes hitTest() miss instead of hitting at some arbitrary
    // point.
    if (!inverse) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    return inverse->apply(worldPoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Vec2& worldPoint) const {
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
