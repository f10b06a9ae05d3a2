/*
 * Draws a picture as nine parts, so that it can be stretched without distorting its corners. Each
 * draw converts the cap insets from points to pixels, has cutAxis() split both axes into three
 * spans, and passes every pairing of a column and a row to Picture::drawPart. Nothing is kept
 * between draws, so new insets or a new content size show at the next one.
 */
#include "engine/widgets/nine_slice_sprite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Three spans along one axis, in picture pixels and in node units.
struct Cuts {
    // Four boundaries: span i runs from entry i to entry i + 1 in both arrays, so the pixels of a
    // span land on the units of the same span.
    std::array<int, 4> pixels;
    std::array<float, 4> units;
};

// With 60 pixels, a cap start of 20, a centre of 20 and scale 2, both caps are 10 units, so a
// length of 100 gives units 0, 10, 90, 100. A length of 10 halves the caps to 0, 5, 5, 10 and
// leaves the centre no room.
Cuts cutAxis(int picturePixels, int capStart, int centrePixels, float length, float scale) {
    const int capEnd = std::max(picturePixels - capStart - centrePixels, 0);
    float start = float(capStart) / scale, end = float(capEnd) / scale;
    if (start + end > length && start + end > 0) {
        const float shrink = length / (start + end);
        start *= shrink;
        end *= shrink;
    }
    return {{0, capStart, picturePixels - capEnd, picturePixels}, {0, start, length - end, length}};
}

}  // namespace

NineSliceSprite::NineSliceSprite() : Node(Vec2(0.5f, 0.5f)) {}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets, PictureSource source) {
    std::optional<Picture> picture = Picture::load(file, source);
    if (!picture) return nullptr;
    return makeWith<NineSliceSprite>([&](NineSliceSprite& sprite) {
        if (!sprite.init()) return false;
        sprite.picture_ = std::move(*picture);
        sprite.setContentSize(sprite.picture_.sizeInPoints());
        sprite.setCapInsets(capInsets);
        return true;
    });
}

std::string NineSliceSprite::getTypeName() const {
    return "NineSliceSprite";
}

std::string NineSliceSprite::getDumpDetail() const {
    return picture_.name;
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
}

void NineSliceSprite::draw(RenderContext& context, const Transform& nodeToWorld) {
    const float scale = contentScale();
    const int pw = picture_.rect.width, ph = picture_.rect.height;
    // One empty side is enough to put both axes on thirds. The centre takes the remainder: 100
    // pixels split into 33, 34 and 33.
    const bool thirds = capInsets_.size.width <= 0 || capInsets_.size.height <= 0;
    auto pixels = [scale](float points) { return int(std::lround(points * scale)); };
    const int left = thirds ? pw / 3 : std::clamp(pixels(capInsets_.getMinX()), 0, pw);
    const int top = thirds ? ph / 3 : std::clamp(pixels(capInsets_.getMinY()), 0, ph);
    // left is already clamped to the picture, so the upper limit pw - left can't fall below zero,
    // as std::clamp needs.
    const int centreWidth = thirds ? pw - 2 * (pw / 3) : std::clamp(pixels(capInsets_.size.width), 0, pw - left);
    const int centreHeight = thirds ? ph - 2 * (ph / 3) : std::clamp(pixels(capInsets_.size.height), 0, ph - top);
    const Size& size = getContentSize();
    const Cuts columns = cutAxis(pw, left, centreWidth, size.width, scale);
    // Picture rows run top down, node units bottom up.
    const Cuts rows = cutAxis(ph, top, centreHeight, size.height, scale);
    const PictureStyle style{getColor(), getDisplayedOpacity()};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const PixelRect part{columns.pixels[column], rows.pixels[row], columns.pixels[column + 1] - columns.pixels[column],
                                 rows.pixels[row + 1] - rows.pixels[row]};
            const float x0 = columns.units[column], x1 = columns.units[column + 1];
            const float y1 = size.height - rows.units[row], y0 = size.height - rows.units[row + 1];
            picture_.drawPart(context, nodeToWorld, part, Rect(x0, y0, x1 - x0, y1 - y0), style);
        }
    }
}

}  // namespace engine
