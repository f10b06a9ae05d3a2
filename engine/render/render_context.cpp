/*
 * Turns drawing calls in world units into pixel work on the target image. Each draw maps its
 * corners through toImage, takes the limits from currentClip and the multiplier from paintOf, then
 * hands pictures and coverage bitmaps to paintSampled, and solid shapes to forEachSpan and
 * layOver. The calls share the target, the clip stack and one scratch buffer. A draw with nothing
 * to show, such as zero opacity or an unusable source, returns before it touches a pixel.
 */
#include "engine/render/render_context.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/render/raster.hpp"
#include "engine/render/sampled_paint.hpp"
#include "engine/services/image.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

namespace {

// Pixels and size agree, so every in-range pixel can be read or written.
bool isWhole(const Image& image) {
    // The sign checks come first because a negative size cast to size_t would become huge.
    // Multiplying as size_t avoids overflowing int on large images.
    return image.width > 0 && image.height > 0 &&
           image.byteSize() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// The part of the source that lies on the picture.
std::optional<PixelRect> clampedSource(const PixelRect& source, int width, int height) {
    // For {-3, 0, 4, 1} on a 2 x 2 picture, x runs from 0 to min(1, 2), which leaves {0, 0, 1, 1}.
    // A negative width or height ends before it starts and gives nullopt.
    const int x0 = std::max(source.x, 0), y0 = std::max(source.y, 0);
    const long x1 = std::min<long>(long(source.x) + source.width, width);
    const long y1 = std::min<long>(long(source.y) + source.height, height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace

Quad Quad::of(const Transform& nodeToWorld, const Rect& r) {
    return {nodeToWorld.apply(Vec2(r.getMinX(), r.getMinY())), nodeToWorld.apply(Vec2(r.getMaxX(), r.getMinY())),
            nodeToWorld.apply(Vec2(r.getMaxX(), r.getMaxY())), nodeToWorld.apply(Vec2(r.getMinX(), r.getMaxY()))};
}

Quad Quad::of(const Transform& nodeToWorld, const Size& contentSize) {
    return of(nodeToWorld, Rect(0, 0, contentSize.width, contentSize.height));
}

Quad Quad::of(const Rect& worldRect) { return of(Transform{}, worldRect); }

RenderContext::RenderContext(Image& target, float outputScale, float contentScale)
    : target_(target),
      outputScale_(outputScale),
      contentScale_(contentScale),
      scratch_(std::make_unique<raster::SampleScratch>()) {
    // Written as a negated comparison so that NaN is refused too; isfinite then catches infinity.
    if (!(outputScale_ > 0.0f) || !std::isfinite(outputScale_)) {
        spdlog::error("RenderContext: output scale {} refused, using 1", outputScale);
        outputScale_ = 1.0f;
    }
    if (!(contentScale_ > 0.0f) || !std::isfinite(contentScale_)) {
        spdlog::error("RenderContext: content scale {} refused, using 1", contentScale);
        contentScale_ = 1.0f;
    }
}

// Defined here because the header just declares SampleScratch, and unique_ptr needs the complete
// type to delete it.
RenderContext::~RenderContext() {
    if (!clips_.empty()) spdlog::error("RenderContext: {} clips left pushed", clips_.size());
}

Vec2 RenderContext::toImage(const Vec2& world) const {
    // Flips y, as image rows count downwards: at scale 2 on a canvas 16 pixels high, world (2, 5)
    // lands on (4, 6).
    return {world.x * outputScale_, static_cast<float>(target_.height) - world.y * outputScale_};
}

RenderContext::PixelBox RenderContext::currentClip() const {
    // The top entry was already cut by those below it, so it alone is the whole clip. A target
    // whose pixels do not match its size gets an empty box, so fills find no rows in it.
    if (!clips_.empty()) return clips_.back();
    return isWhole(target_) ? PixelBox{0, 0, target_.width, target_.height} : PixelBox{};
}

void RenderContext::pushClip(const Quad& quad) {
    const Vec2 bl = toImage(quad.bl), br = toImage(quad.br), tr = toImage(quad.tr), tl = toImage(quad.tl);
    const auto [minX, maxX] = std::minmax({bl.x, br.x, tr.x, tl.x});
    const auto [minY, maxY] = std::minmax({bl.y, br.y, tr.y, tl.y});
    // A single NaN or infinite coordinate makes the whole sum non-finite.
    const bool finite = std::isfinite(bl.x + br.x + tr.x + tl.x + bl.y + br.y + tr.y + tl.y);
    const PixelBox outer = currentClip();
    PixelBox box{std::max(outer.x0, raster::firstPixelFrom(minX)), std::max(outer.y0, raster::firstPixelFrom(minY)),
                 std::min(outer.x1, raster::firstPixelFrom(maxX)), std::min(outer.y1, raster::firstPixelFrom(maxY))};
    // A clip off the canvas, or a non-finite one, lets nothing through.
    if (box.empty() || !finite) box = PixelBox{};
    // Pushed even when empty, so that the matching popClip removes this entry and not an outer
    // one.
    clips_.push_back(box);
}

void RenderContext::popClip() {
    if (clips_.empty()) {
        spdlog::error("RenderContext: popClip without a pushed clip");
        return;
    }
    clips_.pop_back();
}

void RenderContext::drawTexture(const Texture& texture, const PixelRect& source, const Quad& quad, Color3B tint,
                                std::uint8_t opacity, bool flipX, bool flipY) {
    // Taken before the flips: they change which way the picture lies, not which pixels it covers.
    const std::array<Vec2, 4> coverage = {quad.bl, quad.br, quad.tr, quad.tl};
    Quad picture = quad;
    // Swapping the corner names mirrors the picture, because the mapping is built from bl, br and
    // tl. The braces build a new Quad before the assignment, so the old corners are read
    // throughout.
    if (flipX) picture = {picture.br, picture.bl, picture.tl, picture.tr};
    if (flipY) picture = {picture.tl, picture.tr, picture.br, picture.bl};
    drawTextureMasked(texture, source, picture, coverage, tint, opacity);
}

void RenderContext::drawTextureMasked(const Texture& texture, const PixelRect& source, const Quad& quad,
                                      std::span<const Vec2> mask, Color3B tint, std::uint8_t opacity) {
    if (opacity == 0) return;
    const Image& image = texture.image();
    if (!isWhole(image)) return;
    const std::optional<PixelRect> region = clampedSource(source, image.width, image.height);
    const std::optional<raster::UvMap> uv = raster::UvMap::of(toImage(quad.bl), toImage(quad.br), toImage(quad.tl));
    if (!region || !uv) return;
    std::vector<Vec2> coverage;
    for (const Vec2& p : mask) coverage.push_back(toImage(p));
    raster::paintSampled(target_, currentClip(), coverage, *uv, *region, raster::RgbaTexels{image},
                         raster::paintOf(tint, opacity), *scratch_);
}

void RenderContext::drawAlphaMask(const std::uint8_t* alpha, int width, int height, const Quad& quad, Color3B colour,
                                  std::uint8_t opacity) {
    // The bitmap comes as a bare pointer, so its length cannot be checked here; the caller must
    // supply width * height bytes.
    if (!alpha || width <= 0 || height <= 0 || opacity == 0) return;
    const std::optional<raster::UvMap> uv = raster::UvMap::of(toImage(quad.bl), toImage(quad.br), toImage(quad.tl));
    if (!uv) return;
    const std::array<Vec2, 4> coverage = {toImage(quad.bl), toImage(quad.br), toImage(quad.tr), toImage(quad.tl)};
    raster::paintSampled(target_, currentClip(), coverage, *uv, PixelRect{0, 0, width, height},
                         raster::CoverageTexels{alpha, width}, raster::paintOf(colour, opacity), *scratch_);
}

void RenderContext::fillQuad(const Quad& quad, Color3B colour, std::uint8_t opacity) {
    // The corners go round the outline; another order could cross itself and leave parts unfilled
    // under the even-odd rule.
    const std::array<Vec2, 4> corners = {quad.bl, quad.br, quad.tr, quad.tl};
    fillPolygon(corners, colour, opacity);
}

void RenderContext::fillPolygon(std::span<const Vec2> points, Color3B colour, std::uint8_t opacity) {
    if (opacity == 0) return;
    std::vector<Vec2> coverage;
    for (const Vec2& p : points) coverage.push_back(toImage(p));
    using L = raster::lanes::Native;
    // paintOf has already multiplied the colour by the opacity, as layOver expects: red at opacity
    // 128 becomes (32896, 0, 0, 32896).
    const L solid = L::repeat(raster::paintOf(colour, opacity));
    raster::forEachSpan(coverage, currentClip(), [&](int y, int x0, int x1) {
        std::uint8_t* pixels = target_.pixel(0, y);
        // Pixels go in pairs, and an odd run ends with a null second pixel so that nothing past x1
        // is painted: [1, 4) is laid as 1 and 2, then 3 alone.
        for (int x = x0; x < x1; x += 2) raster::layOver(pixels + x * 4, x + 1 < x1 ? pixels + x * 4 + 4 : nullptr, solid);
    });
}

}  // namespace engine
