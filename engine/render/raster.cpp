#include "engine/render/raster.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::raster {

namespace {

// Far outside any image, yet safe to turn into an int.
constexpr float kCoordinateLimit = 1.0e7f;

}  // namespace

Tap tapAt(double position, int first, int count) {
    const int last = first + count - 1;
    // Clamped to one texel beyond each edge, NaN to the first, so the fixed point below stays small;
    // from one texel before the first on, truncating is flooring.
    const double below = position - 0.5 - (first - 1);
    const double clamped = !(below >= 0) ? 0 : below > count + 1 ? count + 1 : below;
    const auto fixed = static_cast<std::int64_t>(clamped * 65536.0);
    const int base = first - 1 + static_cast<int>(fixed >> 16);
    return {std::clamp(base, first, last), std::clamp(base + 1, first, last), static_cast<std::uint16_t>(fixed & 0xffff)};
}

int firstPixelFrom(float coordinate) {
    return static_cast<int>(std::ceil(std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit) - 0.5f));
}

void forEachSpan(std::span<const Vec2> polygon, const PixelBox& box,
                 const std::function<void(int y, int x0, int x1)>& row) {
    if (polygon.size() < 3 || box.empty()) return;
    float minY = polygon[0].y, maxY = polygon[0].y;
    for (const Vec2& p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int yBegin = std::max(box.y0, firstPixelFrom(minY));
    const int yEnd = std::min(box.y1, firstPixelFrom(maxY));
    std::vector<float> crossings;
    for (int y = yBegin; y < yEnd; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2& p = polygon[i];
            const Vec2& q = polygon[(i + 1) % polygon.size()];
            // Half-open in y, so a vertex shared by two edges is counted once.
            if ((p.y <= centre) != (q.y <= centre)) crossings.push_back(p.x + (centre - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = std::max(box.x0, firstPixelFrom(crossings[i]));
            const int x1 = std::min(box.x1, firstPixelFrom(crossings[i + 1]));
            if (x0 < x1) row(y, x0, x1);
        }
    }
}

}  // namespace engine::raster
