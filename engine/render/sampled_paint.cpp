/*
 * Builds the map from image points to picture coordinates by inverting the 2 x 2 matrix of the
 * parallelogram's two edges.
 */
#include "engine/render/sampled_paint.hpp"

namespace engine::raster {

std::optional<UvMap> UvMap::of(const Vec2& bl, const Vec2& br, const Vec2& tl) {
    const double e1x = double(br.x) - bl.x, e1y = double(br.y) - bl.y;
    const double e2x = double(tl.x) - bl.x, e2y = double(tl.y) - bl.y;
    const double det = e1x * e2y - e2x * e1y;
    // A parallelogram with next to no area, or with non-finite corners, has no usable inverse.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
    UvMap map;
    map.originX_ = bl.x;
    map.originY_ = bl.y;
    // With bl -> br level and bl -> tl vertical, e1y and e2x are 0, so the middle two entries
    // compare equal to 0 and upright() holds.
    map.inverse_ = {e2y / det, -e2x / det, -e1y / det, e1x / det};
    return map;
}

}  // namespace engine::raster
