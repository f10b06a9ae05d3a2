#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/widgets/color4b.hpp"

namespace engine {

class Font;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a TrueType font (a font file, or a system font) or a bitmap font.
//
// Size: measured from the font's own glyph metrics, so it is the same on every run and on every
// asset set: the widest line by the number of lines times the line height, plus the outline on
// each side. Lines break at '\n' and, with a maximum line width, at blanks. Fixed dimensions
// replace the measured size in each direction they give (above 0), wrap at their width, and
// place the text inside by the alignments. Anchored at its centre.
//
// Colour: the text colour (with its own alpha) tinted by the node colour.
// Fonts are loaded for the asset set in use when they are set (TrueType ones at the font size
// times the content scale, in pixels) and measured in points from then on.
class Label : public Node {
public:
    // On a desktop host, system fonts come from the platform's font folder.
    static constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Label();
    // Without a font: empty until given one.
    static Label* create();
    // Null, with an error logged, when the font file is missing or not a font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // The font name may be a font file; any other name gets the system font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    // Null, with an error logged, when the font file or its page is missing.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0,
                                   const Vec2& imageOffset = {});

    std::string getTypeName() const override;
    // The text.
    std::string getDumpDetail() const override;

    // Fonts. A font that cannot be loaded leaves the label as it was and returns false.
    bool setTTFFont(const std::string& fontFile, float fontSize);
    void setSystemFont(const std::string& fontName, float fontSize);
    // The offset is where the font's glyphs start on their page, kept as the caller gives it.
    bool setBMFont(const std::string& fontFile, const Vec2& imageOffset = {});
    // TrueType and system fonts only; a bitmap font keeps the size it was drawn at.
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return fontName_; }
    bool isBitmapFont() const { return kind_ == FontKind::Bitmap; }
    const Vec2& getImageOffset() const { return imageOffset_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // 0: no limit.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // 0 in a direction: measured.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    void enableOutline(const Color4B& colour, float width);
    void disableOutline();
    bool hasOutline() const { return outline_.has_value(); }
    Color4B getOutlineColor() const;
    float getOutlineWidth() const;

    void setTextColor(const Color4B& colour);
    const Color4B& getTextColor() const { return textColor_; }

    // The text as laid out, one entry per line.
    const std::vector<std::string>& getLines() const { return lines_; }
    std::size_t getStringNumLines() const { return lines_.size(); }
    // In points; 0 without a font.
    float getLineHeight() const;

    void draw(RenderContext& context, const Transform& nodeToWorld) override;
    // The text of this label drawn with another tint and opacity, for widgets that show a label
    // of their own without making it a child.
    void drawText(RenderContext& context, const Transform& nodeToWorld, Color3B tint, std::uint8_t opacity) const;

private:
    enum class FontKind { None, TrueType, Bitmap };
    struct Outline {
        Color4B colour;
        float width = 0;
    };

    bool loadFont(FontKind kind, const std::string& file, float fontSize);
    void relayout();
    float pointsPerFontPixel() const;
    float padding() const;
    Vec2 lineTopLeft(std::size_t line) const;

    FontKind kind_ = FontKind::None;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 0;
    Vec2 imageOffset_;
    std::shared_ptr<const Font> font_;
    float fontContentScale_ = 1;  // of the asset set the font was loaded for

    std::string text_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    float maxLineWidth_ = 0;
    Size dimensions_;
    std::optional<Outline> outline_;
    Color4B textColor_ = kColor4White;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
};

}  // namespace engine
