/*
 * Shows part of a picture according to a percentage. Loading the picture sets the content size,
 * while the percentage and direction are only stored, and draw() works out from them which part of
 * the picture goes where.
 */
#include "engine/widgets/loading_bar.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/widgets/percent.hpp"

namespace engine {

LoadingBar::LoadingBar() : Node(Vec2(0.5f, 0.5f)) {}

LoadingBar* LoadingBar::create() {
    return make<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& picture, float percent, PictureSource source) {
    return makeWith<LoadingBar>([&](LoadingBar& bar) {
        if (!bar.init() || !bar.loadPicture(picture, source)) return false;
        bar.setPercent(percent);
        return true;
    });
}

std::string LoadingBar::getTypeName() const {
    return "LoadingBar";
}

std::string LoadingBar::getDumpDetail() const {
    // The number is printed without trailing zeros: 50 gives "50%" and 33.5 gives "33.5%".
    return fmt::format("{} {:g}%", picture_.name, percent_);
}

bool LoadingBar::loadPicture(const std::string& picture, PictureSource source) {
    std::optional<Picture> loaded = Picture::load(picture, source);
    // Leaves the old picture and size untouched when the new one cannot be loaded.
    if (!loaded) return false;
    picture_ = std::move(*loaded);
    setContentSize(picture_.sizeInPoints());
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = clampPercent(percent);
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
}

// Cuts the same share from the picture in pixels and from the node in points, so the shown part
// keeps its scale. With a picture 200 pixels wide, a size of 100 points and 30%, 60 pixels fill 30
// points; from the right they start at pixel 140 and point 70.
void LoadingBar::draw(RenderContext& context, const Transform& nodeToWorld) {
    const float fraction = percent_ / 100;
    const Size& size = getContentSize();
    const float shownWidth = size.width * fraction;
    // Only the pixel count is rounded; the shown width stays exact.
    const int pixels = int(std::lround(float(picture_.rect.width) * fraction));
    const bool fromLeft = direction_ == Direction::Left;
    const PixelRect part{fromLeft ? 0 : picture_.rect.width - pixels, 0, pixels, picture_.rect.height};
    const Rect shown(fromLeft ? 0 : size.width - shownWidth, 0, shownWidth, size.height);
    picture_.drawPart(context, nodeToWorld, part, shown, {getColor(), getDisplayedOpacity(), isFlippedX(), isFlippedY()});
}

}  // namespace engine
