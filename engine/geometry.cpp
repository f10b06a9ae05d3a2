/*
 * Composes, applies and inverts affine maps for the scene graph, so one matrix can carry a point
 * from a node's space to its ancestors' and back.
 */
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
}

Vec2 Transform::apply(const Vec2& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

// Any corner can become an extreme once the map rotates or mirrors, so all four are mapped and the
// box is grown around them.
Rect Transform::apply(const Rect& r) const {
    const Vec2 corners[] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                            apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<Transform> Transform::inverse() const {
    // Worked in double to limit rounding. With a = d = 2 and tx = 10 the inverse has ia = 0.5 and
    // tx = -5, so 18 maps back to 4.
    const double det = double(a) * d - double(b) * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Transform{float(ia), float(ib), float(ic), float(id),
                     float(-(ia * tx + ic * ty)), float(-(ib * tx + id * ty))};
}

}  // namespace engine
