#pragma once

// Painting a picture stretched over a parallelogram of the canvas: bilinear sampling, tint and
// source-over, in 16-bit fixed point. A picture that is not rotated (nearly every one) is drawn
// a row at a time: each canvas column's texels and weight are found once per draw, each row's
// once per row; the row's two picture rows are premultiplied and mixed once into a scratch row,
// and the canvas row mixes neighbours of that. Rotated pictures take the same arithmetic per
// pixel.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/pixel_lanes.hpp"
#include "engine/render/pixel_math.hpp"
#include "engine/render/raster.hpp"
#include "engine/services/image.hpp"
#include "engine/services/pixel_rect.hpp"

namespace engine::raster {

// Image point -> (u, v) on a parallelogram: u runs bl -> br, v runs bl -> tl. In double, so
// that absurd scales still give a usable map.
class UvMap {
public:
    static std::optional<UvMap> of(const Vec2& bl, const Vec2& br, const Vec2& tl);
    double u(double x, double y) const { return inverse_[0] * (x - originX_) + inverse_[1] * (y - originY_); }
    double v(double x, double y) const { return inverse_[2] * (x - originX_) + inverse_[3] * (y - originY_); }
    // u follows x alone and v follows y alone: the picture is upright (or mirrored) on the canvas.
    bool upright() const { return inverse_[1] == 0 && inverse_[2] == 0; }

private:
    double originX_ = 0, originY_ = 0;
    std::array<double, 4> inverse_{};
};

// Straight-alpha RGBA texels of a picture whose pixels match its size, premultiplied as read.
struct RgbaTexels {
    const Image& image;
    template <class L>
    L pair(int x0, int y0, int x1, int y1) const {
        return premultiplied(L::bytes(image.pixel(x0, y0), image.pixel(x1, y1)));
    }
};

// A one-byte coverage bitmap, each texel white at its coverage.
struct CoverageTexels {
    const std::uint8_t* alpha;
    int width;
    template <class L>
    L pair(int x0, int y0, int x1, int y1) const {
        return L::splat(static_cast<std::uint16_t>(at(x0, y0) * 257), static_cast<std::uint16_t>(at(x1, y1) * 257));
    }
    std::uint8_t at(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

// Buffers reused from draw to draw.
struct SampleScratch {
    std::vector<Tap> columns;
    std::vector<std::uint16_t> mixedRow;
};

// Where on the picture a canvas coordinate samples, along one axis: the picture's texels run
// [first, first + count) and `along` is u or v (0..1 across the picture, `flip` for v, whose 0 is
// the picture's last row). Nothing for pixels farther off the picture than its own edge pixels
// may land: those belong to a mask reaching past the quad.
inline std::optional<Tap> tapOnPicture(double along, int first, int count, bool flip) {
    constexpr double kSlack = 1e-3;
    if (!(along >= -kSlack && along <= 1 + kSlack)) return std::nullopt;
    const double onPicture = std::clamp(along, 0.0, 1.0);
    return tapAt(first + (flip ? 1 - onPicture : onPicture) * count, first, count);
}

namespace detail {

template <class L, class Source>
void paintUpright(Image& target, const PixelBox& clip, std::span<const Vec2> coverage, const UvMap& uv,
                  const PixelRect& region, const Source& source, const Paint& paint, SampleScratch& scratch) {
    // Columns from the leftmost to the rightmost pixel the coverage can reach.
    float minX = coverage[0].x, maxX = coverage[0].x;
    for (const Vec2& p : coverage) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    const int columnBegin = std::max(clip.x0, firstPixelFrom(minX));
    const int columnEnd = std::min(clip.x1, firstPixelFrom(maxX));
    if (columnBegin >= columnEnd) return;
    // u is monotonic in x, so the columns on the picture form one run.
    scratch.columns.clear();
    int onBegin = columnEnd, onEnd = columnBegin;
    for (int x = columnBegin; x < columnEnd; ++x) {
        const std::optional<Tap> tap = tapOnPicture(uv.u(x + 0.5, 0.0), region.x, region.width, false);
        scratch.columns.push_back(tap.value_or(Tap{}));
        if (tap) onBegin = std::min(onBegin, x), onEnd = x + 1;
    }
    const L paint2 = L::repeat(paint);
    forEachSpan(coverage, clip, [&](int y, int spanBegin, int spanEnd) {
        const std::optional<Tap> row = tapOnPicture(uv.v(0.0, y + 0.5), region.y, region.height, true);
        const int begin = std::max(spanBegin, onBegin), end = std::min(spanEnd, onEnd);
        if (!row || begin >= end) return;
        const Tap* columns = scratch.columns.data() - columnBegin;
        const int low = std::min(columns[begin].first, columns[end - 1].first);
        const int high = std::max(columns[begin].second, columns[end - 1].second);
        // The two picture rows mixed into one, for the texels this span reaches.
        scratch.mixedRow.resize(static_cast<std::size_t>(high - low + 2) * 4);
        std::uint16_t* mixedRow = scratch.mixedRow.data();
        const L rowWeight = L::splat(row->weight, row->weight);
        for (int i = low; i <= high; i += 2) {
            const int next = std::min(i + 1, high);
            const L mix = mixed(source.template pair<L>(i, row->first, next, row->first),
                                source.template pair<L>(i, row->second, next, row->second), rowWeight);
            mix.storeWide(mixedRow + (i - low) * 4, mixedRow + (i - low + 1) * 4);
        }
        auto texel = [&](int column) { return mixedRow + (column - low) * 4; };
        std::uint8_t* pixels = target.pixel(0, y);
        for (int x = begin; x < end; x += 2) {
            const Tap& a = columns[x];
            const bool pair = x + 1 < end;
            const Tap& b = pair ? columns[x + 1] : a;
            const L left = L::wide(texel(a.first), texel(b.first));
            const L right = L::wide(texel(a.second), texel(b.second));
            const L colour = mulHigh(mixed(left, right, L::splat(a.weight, b.weight)), paint2);
            layOver(pixels + x * 4, pair ? pixels + x * 4 + 4 : nullptr, colour);
        }
    });
}

template <class L, class Source>
void paintRotated(Image& target, const PixelBox& clip, std::span<const Vec2> coverage, const UvMap& uv,
                  const PixelRect& region, const Source& source, const Paint& paint) {
    const L paint2 = L::repeat(paint);
    forEachSpan(coverage, clip, [&](int y, int spanBegin, int spanEnd) {
        for (int x = spanBegin; x < spanEnd; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const std::optional<Tap> column = tapOnPicture(uv.u(cx, cy), region.x, region.width, false);
            const std::optional<Tap> row = tapOnPicture(uv.v(cx, cy), region.y, region.height, true);
            if (!column || !row) continue;
            // Both columns mixed down the rows, then across.
            alignas(16) std::uint16_t down[8];
            mixed(source.template pair<L>(column->first, row->first, column->second, row->first),
                  source.template pair<L>(column->first, row->second, column->second, row->second),
                  L::splat(row->weight, row->weight))
                .storeWide(down, down + 4);
            const L colour = mulHigh(mixed(L::wide(down, nullptr), L::wide(down + 4, nullptr),
                                           L::splat(column->weight, 0)),
                                     paint2);
            layOver(target.pixel(x, y), nullptr, colour);
        }
    });
}

}  // namespace detail

// The region of the source stretched by `uv` (image coordinates), painted where the coverage
// polygon (image coordinates) and the clip meet and the picture lies.
template <class Source, class L = lanes::Native>
void paintSampled(Image& target, const PixelBox& clip, std::span<const Vec2> coverage, const UvMap& uv,
                  const PixelRect& region, const Source& source, const Paint& paint, SampleScratch& scratch) {
    if (coverage.size() < 3) return;
    for (const Vec2& p : coverage)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (uv.upright())
        detail::paintUpright<L>(target, clip, coverage, uv, region, source, paint, scratch);
    else
        detail::paintRotated<L>(target, clip, coverage, uv, region, source, paint);
}

}  // namespace engine::raster
