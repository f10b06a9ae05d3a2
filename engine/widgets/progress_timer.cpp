/*
 * Draws the share of a sprite's picture given by a percentage, either as a sector cut out by a fan
 * or as a rectangle. The setters clamp and store their values, and draw() chooses between the two
 * ways each time. From the sprite come the picture, colour and opacity, while its position and
 * flips play no part.
 */
#include "engine/widgets/progress_timer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include "engine/render/render_context.hpp"
#include "engine/widgets/color4b.hpp"
#include "engine/widgets/percent.hpp"

namespace engine {

namespace {

constexpr float kSweepStepDegrees = 5;

// Slides [low, high], at most 1 long, into [0, 1] without changing its length.
void shiftInside(float& low, float& high) {
    // Subtracting a negative low raises high, and has to happen before low is overwritten: [-0.2,
    // 0.3] becomes [0, 0.5].
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
}

}  // namespace

ProgressTimer::ProgressTimer() : Node(Vec2(0.5f, 0.5f)) {}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    return makeWith<ProgressTimer>([&](ProgressTimer& timer) {
        if (!timer.init()) return false;
        timer.sprite_ = sprite;
        // The size is copied once, so a later change to the sprite's size doesn't reach the timer.
        timer.setContentSize(sprite->getContentSize());
        return true;
    });
}

std::string ProgressTimer::getTypeName() const {
    return "ProgressTimer";
}

std::string ProgressTimer::getDumpDetail() const {
    const std::string picture = sprite_ ? sprite_->getPictureName() : std::string();
    return fmt::format("{} {} {:g}%", picture, type_ == Type::Radial ? "radial" : "bar", percentage_);
}

void ProgressTimer::setType(Type type) {
    type_ = type;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = clampPercent(percentage);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::draw(RenderContext& context, const Transform& nodeToWorld) {
    // Zero has to stop here: with a change rate of (0, 0), drawBar() would show the whole picture
    // at any percentage.
    if (!sprite_ || percentage_ <= 0) return;
    const PictureStyle style{multiply(sprite_->getColor(), getColor()),
                             multiply(sprite_->getOpacity(), getDisplayedOpacity())};
    if (type_ == Type::Radial)
        drawRadial(context, nodeToWorld, style);
    else
        drawBar(context, nodeToWorld, style);
}

void ProgressTimer::drawRadial(RenderContext& context, const Transform& nodeToWorld, const PictureStyle& style) const {
    const Picture& picture = sprite_->getPicture();
    const Size& size = getContentSize();
    const Rect whole(0, 0, size.width, size.height);
    // A full sweep needs no mask. An empty picture also leaves here, because its null texture
    // would be dereferenced below, while Picture::draw just returns.
    if (percentage_ >= 100 || picture.empty()) {
        picture.draw(context, nodeToWorld, whole, style);
        return;
    }
    // A fan from the midpoint, long enough to reach past every corner; the picture clips it.
    const Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    // No corner is farther from the midpoint than width plus height; doubling that leaves room for
    // the straight edges between fan points, which run slightly inside the arc.
    const float reach = 2 * (size.width + size.height);
    const float sweep = percentage_ * 3.6f;
    std::vector<Vec2> fan{nodeToWorld.apply(centre)};
    // At 2 percent the sweep is 7.2 degrees and the points fall at 0, 5 and 7.2. std::min puts the
    // last one exactly on the sweep, which also ends the loop.
    for (float degrees = 0;; degrees = std::min(degrees + kSweepStepDegrees, sweep)) {
        const double radians = double(degrees) * std::numbers::pi / 180;
        // Sine for x and cosine for y start the fan straight up and turn it clockwise: 90 degrees
        // points right.
        fan.push_back(nodeToWorld.apply(centre + Vec2(float(std::sin(radians)), float(std::cos(radians))) * reach));
        if (degrees >= sweep) break;
    }
    context.drawTextureMasked(*picture.texture, picture.rect, Quad::of(nodeToWorld, whole), fan, style.tint,
                              style.opacity);
}

void ProgressTimer::drawBar(RenderContext& context, const Transform& nodeToWorld, const PictureStyle& style) const {
    const float fraction = percentage_ / 100;
    // A rate of 1 makes an axis follow the percentage and a rate of 0 keeps it full. At 25 percent
    // with rate (1, 0) and midpoint (0, 0.5), x spans -0.125 to 0.125, which shiftInside() moves
    // to 0 to 0.25, and y spans 0 to 1.
    const Vec2 extent(1 - barChangeRate_.x + fraction * barChangeRate_.x, 1 - barChangeRate_.y + fraction * barChangeRate_.y);
    float minX = midpoint_.x - extent.x / 2, maxX = midpoint_.x + extent.x / 2;
    float minY = midpoint_.y - extent.y / 2, maxY = midpoint_.y + extent.y / 2;
    shiftInside(minX, maxX);
    shiftInside(minY, maxY);
    const Picture& picture = sprite_->getPicture();
    const Size& size = getContentSize();
    const float pw = float(picture.rect.width), ph = float(picture.rect.height);
    // Pixel rows run top to bottom, local y bottom to top.
    const PixelRect part{int(std::lround(minX * pw)), int(std::lround((1 - maxY) * ph)),
                         int(std::lround((maxX - minX) * pw)), int(std::lround((maxY - minY) * ph))};
    // This rectangle keeps the exact fractions while part is rounded to whole pixels. A sliver
    // under half a pixel rounds to nothing and drawPart() skips it.
    const Rect shown(minX * size.width, minY * size.height, (maxX - minX) * size.width, (maxY - minY) * size.height);
    picture.drawPart(context, nodeToWorld, part, shown, style);
}

}  // namespace engine
