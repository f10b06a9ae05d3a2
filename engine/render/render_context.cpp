#include "engine/render/render_context.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/render/raster.hpp"
#include "engine/services/image.hpp"
#include "engine/services/texture_cache.hpp"

namespace engine {

namespace {

using raster::Premul;

// Image point -> (u, v) on a parallelogram: u runs bl -> br, v runs bl -> tl. In double, so
// that absurd scales still give a usable map.
class UvMap {
public:
    static std::optional<UvMap> of(const Vec2& bl, const Vec2& br, const Vec2& tl) {
        const double e1x = double(br.x) - bl.x, e1y = double(br.y) - bl.y;
        const double e2x = double(tl.x) - bl.x, e2y = double(tl.y) - bl.y;
        const double det = e1x * e2y - e2x * e1y;
        if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
        UvMap map;
        map.originX_ = bl.x;
        map.originY_ = bl.y;
        map.inverse_ = {e2y / det, -e2x / det, -e1y / det, e1x / det};
        return map;
    }
    Vec2 operator()(const Vec2& p) const {
        const double dx = p.x - originX_, dy = p.y - originY_;
        return {static_cast<float>(inverse_[0] * dx + inverse_[1] * dy),
                static_cast<float>(inverse_[2] * dx + inverse_[3] * dy)};
    }

private:
    double originX_ = 0, originY_ = 0;
    std::array<double, 4> inverse_{};
};

inline Premul fetchRgba(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    const float a = p[3] * raster::kByteToUnit;
    return {p[0] * raster::kByteToUnit * a, p[1] * raster::kByteToUnit * a, p[2] * raster::kByteToUnit * a, a};
}

// What a picture's premultiplied colour is multiplied by.
Premul paintOf(Color3B tint, std::uint8_t opacity) {
    const float o = opacity * raster::kByteToUnit;
    return {tint.r * raster::kByteToUnit * o, tint.g * raster::kByteToUnit * o, tint.b * raster::kByteToUnit * o, o};
}

// Pixels and size agree, so every in-range pixel can be read or written.
bool isWhole(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.byteSize() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// The part of the source that lies on the picture.
std::optional<PixelRect> clampedSource(const PixelRect& source, int width, int height) {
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
    : target_(target), outputScale_(outputScale), contentScale_(contentScale) {
    if (!(outputScale_ > 0.0f) || !std::isfinite(outputScale_)) {
        spdlog::error("RenderContext: output scale {} refused, using 1", outputScale);
        outputScale_ = 1.0f;
    }
    if (!(contentScale_ > 0.0f) || !std::isfinite(contentScale_)) {
        spdlog::error("RenderContext: content scale {} refused, using 1", contentScale);
        contentScale_ = 1.0f;
    }
}

RenderContext::~RenderContext() {
    if (!clips_.empty()) spdlog::error("RenderContext: {} clips left pushed", clips_.size());
}

Vec2 RenderContext::toImage(const Vec2& world) const {
    return {world.x * outputScale_, static_cast<float>(target_.height) - world.y * outputScale_};
}

RenderContext::PixelBox RenderContext::currentClip() const {
    if (!clips_.empty()) return clips_.back();
    return isWhole(target_) ? PixelBox{0, 0, target_.width, target_.height} : PixelBox{};
}

void RenderContext::pushClip(const Quad& quad) {
    const Vec2 bl = toImage(quad.bl), br = toImage(quad.br), tr = toImage(quad.tr), tl = toImage(quad.tl);
    const auto [minX, maxX] = std::minmax({bl.x, br.x, tr.x, tl.x});
    const auto [minY, maxY] = std::minmax({bl.y, br.y, tr.y, tl.y});
    const bool finite = std::isfinite(bl.x + br.x + tr.x + tl.x + bl.y + br.y + tr.y + tl.y);
    const PixelBox outer = currentClip();
    PixelBox box{std::max(outer.x0, raster::firstPixelFrom(minX)), std::max(outer.y0, raster::firstPixelFrom(minY)),
                 std::min(outer.x1, raster::firstPixelFrom(maxX)), std::min(outer.y1, raster::firstPixelFrom(maxY))};
    // A clip off the canvas, or a non-finite one, lets nothing through.
    if (box.empty() || !finite) box = PixelBox{};
    clips_.push_back(box);
}

void RenderContext::popClip() {
    if (clips_.empty()) {
        spdlog::error("RenderContext: popClip without a pushed clip");
        return;
    }
    clips_.pop_back();
}

namespace {

// Paints every covered pixel with shade(u, v), which may decline a pixel by returning nullopt.
template <class Shade>
void paintMapped(Image& target, const RenderContext::PixelBox& clip, const UvMap& uv, std::span<const Vec2> coverage,
                 Shade&& shade) {
    raster::forEachSpan(coverage, clip, [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            const std::optional<Premul> colour =
                shade(uv(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
            if (colour) raster::blend(target.pixel(x, y), *colour);
        }
    });
}

// Pixels along the quad's own edges may land a hair outside [0, 1]; those are kept, anything
// farther (a mask reaching past the picture) is not.
inline std::optional<Vec2> onPicture(const Vec2& uv) {
    constexpr float kSlack = 1e-3f;
    if (uv.x < -kSlack || uv.x > 1 + kSlack || uv.y < -kSlack || uv.y > 1 + kSlack) return std::nullopt;
    return Vec2(std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f));
}

}  // namespace

void RenderContext::drawTexture(const Texture& texture, const PixelRect& source, const Quad& quad, Color3B tint,
                                std::uint8_t opacity, bool flipX, bool flipY) {
    const std::array<Vec2, 4> coverage = {quad.bl, quad.br, quad.tr, quad.tl};
    Quad picture = quad;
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
    const std::optional<UvMap> uv = UvMap::of(toImage(quad.bl), toImage(quad.br), toImage(quad.tl));
    if (!region || !uv) return;
    std::vector<Vec2> coverage;
    for (const Vec2& p : mask) coverage.push_back(toImage(p));
    const Premul paint = paintOf(tint, opacity);
    paintMapped(target_, currentClip(), *uv, coverage, [&](const Vec2& at) -> std::optional<Premul> {
        const std::optional<Vec2> p = onPicture(at);
        if (!p) return std::nullopt;
        const float sx = static_cast<float>(region->x) + p->x * static_cast<float>(region->width);
        const float sy = static_cast<float>(region->y) + (1 - p->y) * static_cast<float>(region->height);
        return raster::sampleBilinear(*region, sx, sy, [&](int x, int y) { return fetchRgba(image, x, y); }) * paint;
    });
}

void RenderContext::drawAlphaMask(const std::uint8_t* alpha, int width, int height, const Quad& quad, Color3B colour,
                                  std::uint8_t opacity) {
    if (!alpha || width <= 0 || height <= 0 || opacity == 0) return;
    const std::optional<UvMap> uv = UvMap::of(toImage(quad.bl), toImage(quad.br), toImage(quad.tl));
    if (!uv) return;
    const std::array<Vec2, 4> coverage = {toImage(quad.bl), toImage(quad.br), toImage(quad.tr), toImage(quad.tl)};
    const PixelRect region{0, 0, width, height};
    const Premul solid = paintOf(colour, opacity);
    paintMapped(target_, currentClip(), *uv, coverage, [&](const Vec2& at) -> std::optional<Premul> {
        const std::optional<Vec2> p = onPicture(at);
        if (!p) return std::nullopt;
        const float sx = p->x * static_cast<float>(width), sy = (1 - p->y) * static_cast<float>(height);
        const float cover = raster::sampleBilinear(region, sx, sy, [&](int x, int y) {
                                const float a = alpha[static_cast<std::size_t>(y) * width + x] * raster::kByteToUnit;
                                return Premul{a, a, a, a};
                            }).a;
        return solid * Premul{cover, cover, cover, cover};
    });
}

void RenderContext::fillQuad(const Quad& quad, Color3B colour, std::uint8_t opacity) {
    const std::array<Vec2, 4> corners = {quad.bl, quad.br, quad.tr, quad.tl};
    fillPolygon(corners, colour, opacity);
}

void RenderContext::fillPolygon(std::span<const Vec2> points, Color3B colour, std::uint8_t opacity) {
    if (opacity == 0) return;
    std::vector<Vec2> coverage;
    for (const Vec2& p : points) coverage.push_back(toImage(p));
    const Premul solid = paintOf(colour, opacity);
    raster::forEachSpan(coverage, currentClip(), [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) raster::blend(target_.pixel(x, y), solid);
    });
}

}  // namespace engine
