/*
 * Lays out text in a loaded font, sizes the node to fit and draws the text line by line. Changes
 * to the font, text, dimensions, line width or outline go through relayout(), which rebuilds
 * lines_ and lineWidths_ together and sets the content size. Alignment and colour are only stored,
 * since they are read at draw time. The font measures in pixels of the content scale it was loaded
 * at, and pointsPerFontPixel() turns those figures into points. A failed load leaves the former
 * font state in place.
 */
#include "engine/widgets/label.hpp"

#include <algorithm>
#include <array>

#include <spdlog/spdlog.h>

#include "engine/render/render_context.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/font_cache.hpp"
#include "engine/widgets/picture.hpp"

namespace engine {

Label::Label() : Node(Vec2(0.5f, 0.5f)) {}

Label* Label::create() {
    return make<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeWith<Label>([&](Label& label) {
        // Returning false here makes the caller get null. The setters below may run in any order,
        // since each relayout works from all the stored fields.
        if (!label.init() || !label.setTTFFont(fontFile, fontSize)) return false;
        label.setDimensions(dimensions.width, dimensions.height);
        label.setAlignment(hAlign, vAlign);
        label.setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeWith<Label>([&](Label& label) {
        if (!label.init()) return false;
        // A failed font load does not fail the creation: the label is still returned, without a
        // font and so without lines.
        label.setSystemFont(fontName, fontSize);
        label.setDimensions(dimensions.width, dimensions.height);
        label.setAlignment(hAlign, vAlign);
        label.setString(text);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
    return makeWith<Label>([&](Label& label) {
        if (!label.init() || !label.setBMFont(fontFile, imageOffset)) return false;
        label.setAlignment(hAlign);
        label.setMaxLineWidth(maxLineWidth);
        label.setString(text);
        return true;
    });
}

std::string Label::getTypeName() const {
    return "Label";
}

std::string Label::getDumpDetail() const {
    // One dump line per node, whatever the text holds.
    std::string detail;
    for (char c : text_) detail += c == '\n' ? std::string("\\n") : std::string(1, c);
    return detail;
}

// Everything that can fail comes before the first member is written, so a failed load changes
// nothing. The content scale is read once and stored with the font, because the pixel size asked
// for and the later conversion to points must use the same value.
bool Label::loadFont(FontKind kind, const std::string& file, float fontSize) {
    const float scale = contentScale();
    std::shared_ptr<const Font> font;
    if (kind == FontKind::TrueType) {
        font = FontCache::instance().ttf(file, fontSize * scale);
        if (!font) spdlog::error("Font {} at size {} cannot be loaded", file, fontSize);
    } else {
        font = FontCache::instance().bitmap(file);
        if (!font) spdlog::error("Bitmap font {} cannot be loaded", file);
    }
    if (!font) return false;
    kind_ = kind;
    // setFontSize() passes fontFile_ itself as the file, so this may be a self-assignment, which
    // std::string allows.
    fontFile_ = file;
    fontSize_ = kind == FontKind::TrueType ? fontSize : 0;
    font_ = std::move(font);
    fontContentScale_ = scale;
    relayout();
    return true;
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize) {
    if (!loadFont(FontKind::TrueType, fontFile, fontSize)) return false;
    fontName_ = fontFile;
    return true;
}

void Label::setSystemFont(const std::string& fontName, float fontSize) {
    const bool isFile = !fontName.empty() && FileUtils::instance().isFileExist(fontName);
    // fontName_ keeps the name the caller asked for, while fontFile_ holds the file really loaded.
    // setFontSize() reloads from fontFile_, so a fallback font stays the same when resized.
    if (loadFont(FontKind::TrueType, isFile ? fontName : std::string(kSystemFontFile), fontSize)) fontName_ = fontName;
}

bool Label::setBMFont(const std::string& fontFile, const Vec2& imageOffset) {
    if (!loadFont(FontKind::Bitmap, fontFile, 0)) return false;
    fontName_ = fontFile;
    // Stored only after the load succeeded, so a failed call keeps the offset of the former font.
    imageOffset_ = imageOffset;
    return true;
}

void Label::setFontSize(float fontSize) {
    if (kind_ == FontKind::TrueType && fontSize != fontSize_) loadFont(kind_, fontFile_, fontSize);
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    // No relayout is needed: alignment changes neither the line breaks nor the size, and
    // lineTopLeft() reads it at each draw.
    hAlign_ = hAlign;
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    hAlign_ = hAlign;
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    vAlign_ = vAlign;
}

void Label::setMaxLineWidth(float width) {
    // Negative widths and NaN both fail the comparison and become 0. The limit has no effect while
    // dimensions_.width is above 0.
    maxLineWidth_ = width > 0 ? width : 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    relayout();
}

void Label::enableOutline(const Color4B& colour, float width) {
    // A width of 0 still counts as having an outline, but adds no padding and draws no stamps.
    outline_ = Outline{colour, width > 0 ? width : 0};
    relayout();
}

void Label::disableOutline() {
    outline_.reset();
    relayout();
}

Color4B Label::getOutlineColor() const {
    return outline_ ? outline_->colour : Color4B{};
}

float Label::getOutlineWidth() const {
    return outline_ ? outline_->width : 0.0f;
}

void Label::setTextColor(const Color4B& colour) {
    textColor_ = colour;
}

float Label::pointsPerFontPixel() const {
    // Uses the scale from load time, not the current one, so a label stays consistent after the
    // scale changes. A font loaded at scale 0.5 gives 2 points per pixel.
    return 1.0f / fontContentScale_;
}

float Label::getLineHeight() const {
    return font_ ? font_->lineHeight() * pointsPerFontPixel() : 0.0f;
}

float Label::padding() const {
    return outline_ ? outline_->width : 0.0f;
}

// Must run after each change to the font, text, wrap width or outline. Without a font there are no
// lines, and the size is the fixed dimensions or, where none is given, the outline padding.
void Label::relayout() {
    lines_.clear();
    lineWidths_.clear();
    float width = 0;
    if (font_) {
        const float k = pointsPerFontPixel();
        const float wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
        // The wrap width is in points and the font wraps in pixels: 300 points at k = 2 are 150
        // pixels.
        lines_ = font_->wrap(text_, wrapWidth / k);
        for (const std::string& line : lines_) {
            lineWidths_.push_back(font_->lineWidth(line) * k);
            width = std::max(width, lineWidths_.back());
        }
    }
    const float pad = 2 * padding();
    const float height = float(lines_.size()) * getLineHeight();
    setContentSize({dimensions_.width > 0 ? dimensions_.width : width + pad,
                    dimensions_.height > 0 ? dimensions_.height : height + pad});
}

// Gives a line's top left corner in node space, with y pointing up. The index must be below
// lines_.size(), as it is used unchecked on lineWidths_. For a box 200 high with three lines of 30
// and vertical centring, the top is (200 + 90) / 2 = 145 and the lines start at 145, 115 and 85,
// leaving 55 above and below.
Vec2 Label::lineTopLeft(std::size_t line) const {
    const Size& size = getContentSize();
    const float lineHeight = getLineHeight();
    const float blockHeight = float(lines_.size()) * lineHeight;
    const float pad = padding();
    float top = size.height - pad;
    if (vAlign_ == TextVAlignment::Center) top = (size.height + blockHeight) / 2;
    if (vAlign_ == TextVAlignment::Bottom) top = pad + blockHeight;
    float left = pad;
    if (hAlign_ == TextHAlignment::Center) left = (size.width - lineWidths_[line]) / 2;
    if (hAlign_ == TextHAlignment::Right) left = size.width - pad - lineWidths_[line];
    return {left, top - float(line) * lineHeight};
}

void Label::draw(RenderContext& context, const Transform& nodeToWorld) {
    drawText(context, nodeToWorld, getColor(), getDisplayedOpacity());
}

void Label::drawText(RenderContext& context, const Transform& nodeToWorld, Color3B tint, std::uint8_t opacity) const {
    if (!font_) return;
    const float k = pointsPerFontPixel();
    auto paint = [&](const Vec2& offset, Color3B colour, std::uint8_t alpha) {
        if (alpha == 0) return;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            context.drawTextLine(*font_, lines_[i], nodeToWorld, lineTopLeft(i) + offset, k, colour, alpha);
    };
    // The outline goes first so that the text covers its middle. With both alphas above 0, three
    // lines take 8 * 3 + 3 = 27 draw calls. A stamp reaches out by the outline's width, which is
    // the room padding() reserves on each side.
    if (outline_ && outline_->width > 0) {
        // The outline is the text stamped around itself at the outline's width.
        const float w = outline_->width;
        const std::array<Vec2, 8> around{Vec2(-w, -w), Vec2(0, -w), Vec2(w, -w), Vec2(-w, 0),
                                         Vec2(w, 0),   Vec2(-w, w), Vec2(0, w),  Vec2(w, w)};
        for (const Vec2& offset : around)
            paint(offset, multiply(outline_->colour.rgb(), tint), multiply(opacity, outline_->colour.a));
    }
    paint({}, multiply(textColor_.rgb(), tint), multiply(opacity, textColor_.a));
}

}  // namespace engine
