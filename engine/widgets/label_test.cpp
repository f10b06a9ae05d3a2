/*
 * Tests labels by comparing their sizes with the font's own metrics and by rendering them and
 * looking at the pixels. The size tests cover measuring, wrapping, fixed dimensions, outlines,
 * fallback fonts and a change of content scale. The last two tests render a label through the
 * fixture's helpers and check where the text lands and what colour it has. They depend on the font
 * files named here and on the fixture's engine and asset set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/font_cache.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;

constexpr const char* kTtf = "fonts/Agency_FB_Bold.ttf";
constexpr const char* kBitmap = "fonts/AvenirNextLTPro-BoldItalic.fnt";

TEST_F(WidgetTest, LabelSizeIsMeasuredFromTheFontsGlyphs) {
    // At a content scale of 1 the label loads this same 40-pixel font and a font pixel equals a
    // point, so the figures can be compared directly.
    const auto font = FontCache::instance().ttf(kTtf, 40);
    ASSERT_TRUE(font);
    Label* label = Label::createWithTTF("HELLO, WORLD", kTtf, 40);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, font->lineWidth("HELLO, WORLD"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, font->lineHeight());
    EXPECT_GT(label->getContentSize().width, 100);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("HI\nTHERE");
    // The wider of the two lines sets the width, and both lines count for the height.
    EXPECT_FLOAT_EQ(label->getContentSize().width, font->lineWidth("THERE"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * font->lineHeight());
    EXPECT_EQ(label->getDumpDetail(), "HI\\nTHERE");

    label->setString("HELLO, WORLD");
    // Going back to the first text must give the size of a fresh label, which shows that relayout
    // keeps nothing from the text before.
    EXPECT_EQ(label->getContentSize(), Label::createWithTTF("HELLO, WORLD", kTtf, 40)->getContentSize());
}

TEST_F(WidgetTest, LabelWrapsAtItsMaximumLineWidth) {
    const std::string text = "RESULTS REVEALED NEXT DAY BY 6AM EST";
    // Both font kinds go through the same checks, since wrapping is asked of the font and each
    // kind has its own metrics.
    for (Label* label : {Label::createWithTTF(text, kTtf, 50), Label::createWithBMFont(kBitmap, text)}) {
        ASSERT_NE(label, nullptr);
        // The text has no line break and no limit is set yet, so this is the width of the whole
        // text on one line. Half of it forces at least two lines, yet must leave room for the
        // longest word.
        const float oneLine = label->getContentSize().width;
        label->setMaxLineWidth(oneLine / 2);
        EXPECT_GT(label->getStringNumLines(), 1u);
        EXPECT_LE(label->getContentSize().width, oneLine / 2);
        EXPECT_FLOAT_EQ(label->getContentSize().height, float(label->getStringNumLines()) * label->getLineHeight());
        // A break at a blank drops that blank, so joining the lines with single blanks must give
        // back the text. This catches lost or repeated words, and works because the text has only
        // single blanks between words.
        std::string rejoined;
        for (const std::string& line : label->getLines()) rejoined += (rejoined.empty() ? "" : " ") + line;
        EXPECT_EQ(rejoined, text);
    }
}

TEST_F(WidgetTest, FixedDimensionsAndOutlineShapeTheSize) {
    Label* boxed = Label::createWithTTF("a message that is long enough to need more than one line of this box", kTtf, 30,
                                        Size(300, 200), TextHAlignment::Left, TextVAlignment::Center);
    // Both dimensions are above 0, so the measured text has no say in the size.
    EXPECT_EQ(boxed->getContentSize(), Size(300, 200));
    EXPECT_GT(boxed->getStringNumLines(), 1u);

    Label* plain = Label::createWithTTF("DRAFT COMPLETE", kTtf, 80);
    const Size before = plain->getContentSize();
    plain->enableOutline(kColor4Black, 2);
    // An outline of 2 adds 2 on each side, so 4 in each direction.
    EXPECT_EQ(plain->getContentSize(), Size(before.width + 4, before.height + 4));
    plain->disableOutline();
    EXPECT_EQ(plain->getContentSize(), before);
}

TEST_F(WidgetTest, MissingFontsGiveNoLabelExceptForSystemFonts) {
    EXPECT_EQ(Label::createWithBMFont("fonts/missing.fnt", "LINE 1"), nullptr);
    EXPECT_EQ(Label::createWithTTF("OK", "fonts/missing.ttf", 30), nullptr);
    // No such font file exists, so the label falls back to kSystemFontFile. That file must be on
    // the machine running the test: without a font the width checked below would be 0.
    Label* system = Label::createWithSystemFont("OOPS", "NoSuchFont", 60);
    ASSERT_NE(system, nullptr);
    EXPECT_GT(system->getContentSize().width, 0);
    Label* fromFile = Label::createWithSystemFont("OOPS", "fonts/HelveticaNeueLTStd-BdCn.otf", 60);
    EXPECT_EQ(fromFile->getFontName(), "fonts/HelveticaNeueLTStd-BdCn.otf");
    // The name alone does not prove which font was loaded, as it is kept as given. A different
    // size for the same text and font size does.
    EXPECT_NE(fromFile->getContentSize(), system->getContentSize());

    Label* label = Label::createWithBMFont(kBitmap, "LINE 1");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBitmapFont());
    EXPECT_FALSE(label->setBMFont("fonts/missing.fnt"));
    // The failed load must leave the former font in place, name included.
    EXPECT_EQ(label->getFontName(), kBitmap);
}

TEST_F(WidgetTest, LabelsMeasureInPointsOnEveryAssetSet) {
    // Measured before the switch, because a label takes the content scale in use when its font is
    // loaded.
    const Size hdTtf = Label::createWithTTF("LOADING", kTtf, 55)->getContentSize();
    const Size hdBitmap = Label::createWithBMFont(kBitmap, "LOADING")->getContentSize();
    use("res/qHD");
    // From here the TrueType font is loaded at 55 * 0.5 = 27.5 pixels, and each pixel counts as 2
    // points.
    engine.director().setContentScaleFactor(0.5f);
    const Size qhdTtf = Label::createWithTTF("LOADING", kTtf, 55)->getContentSize();
    const Size qhdBitmap = Label::createWithBMFont(kBitmap, "LOADING")->getContentSize();
    // Glyph advances are whole pixels on the smaller set, so sizes agree to a few points.
    EXPECT_NEAR(qhdTtf.width, hdTtf.width, 0.03f * hdTtf.width);
    EXPECT_NEAR(qhdTtf.height, hdTtf.height, 0.03f * hdTtf.height);
    // A bitmap font is the same file on both sets: its pixels are twice as many points on qHD.
    EXPECT_FLOAT_EQ(qhdBitmap.width, 2 * hdBitmap.width);
    EXPECT_FLOAT_EQ(qhdBitmap.height, 2 * hdBitmap.height);
}

// The columns of the image where anything but the background was drawn.
std::pair<int, int> paintedColumns(const Image& image) {
    // If nothing was painted these values come back as they are, {width, -1}. The -1 then fails
    // the lower bound on the last column in each case below.
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test::colourAt(image, float(x), float(y)) != test::kBackground) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(WidgetTest, AlignmentPlacesTheTextInsideItsBox) {
    engine.director().getView()->setDesignResolutionSize(400, 100, ResolutionPolicy::ShowAll);
    // The allowed range, ends included, for the first and last painted column. With text 40 wide
    // in a box of 400, centring starts it at (400 - 40) / 2 = 180 and ends it near 220, while
    // right alignment spans about 360 to 400. The ranges are wide because glyphs rarely fill their
    // advance exactly.
    struct Case {
        TextHAlignment alignment;
        int minFirst, maxFirst, minLast, maxLast;
    };
    // "OK" at size 40 is about 40 units wide in a 400-unit box.
    const std::vector<Case> cases{
        {TextHAlignment::Left, 0, 10, 20, 80},
        {TextHAlignment::Center, 150, 190, 210, 250},
        {TextHAlignment::Right, 300, 380, 390, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        Label* label = Label::createWithTTF("OK", kTtf, 40, Size(400, 100), c.alignment, TextVAlignment::Center);
        // With the default centre anchor the box would be centred on the label's position and
        // partly out of view.
        label->setAnchorPoint(Vec2(0, 0));
        const auto [first, last] = paintedColumns(test::renderTree(*label));
        EXPECT_GE(first, c.minFirst);
        EXPECT_LE(first, c.maxFirst);
        EXPECT_GE(last, c.minLast);
        EXPECT_LE(last, c.maxLast);
    }
}

TEST_F(WidgetTest, TextColourIsTintedByTheNodeColour) {
    engine.director().getView()->setDesignResolutionSize(200, 100, ResolutionPolicy::ShowAll);
    Label* label = Label::createWithTTF("MMMM", kTtf, 80);
    label->setAnchorPoint(Vec2(0, 0));
    label->setTextColor(Color4B{255, 255, 0, 255});
    // Takes the largest packed colour in the image, with red in the highest byte and alpha in the
    // lowest. Pixels on glyph edges are blended, so the exact values expected below need at least
    // one fully covered pixel and a background that ranks lower.
    auto brightest = [&] {
        const Image image = test::renderTree(*label);
        std::uint32_t best = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) best = std::max(best, test::colourAt(image, float(x), float(y)));
        return best;
    };
    EXPECT_EQ(brightest(), 0xffff00ffu);
    label->setColor(Color3B{0, 255, 255});
    // Tinting multiplies channel by channel: yellow (255, 255, 0) with cyan (0, 255, 255) leaves
    // only green.
    EXPECT_EQ(brightest(), 0x00ff00ffu);
}

}  // namespace
}  // namespace engine
