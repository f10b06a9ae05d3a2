/*
 * Checks measuring, wrapping, caching and glyph data for TrueType and bitmap fonts obtained from
 * FontCache. A shared helper puts both kinds through the same expectations by way of the Font
 * interface. Comparisons are mostly relative, such as one size against its double, so few
 * assertions depend on exact pixel values.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/services/font_cache.hpp"
#include "engine/services/generated_assets_test_support.hpp"

namespace engine {
namespace {

constexpr const char* kTtf = "fonts/Agency_FB_Bold.ttf";
constexpr const char* kFnt = "fonts/AvenirNextLTPro-BoldItalic.fnt";

class FontTest : public testing::GeneratedAssets {
protected:
    // The cache lives as long as the process, so without this a font loaded by one test would
    // answer for the next.
    void TearDown() override {
        FontCache::instance().clear();
        GeneratedAssets::TearDown();
    }
};

// Undoes wrapping only for text with single blanks and no word split between characters; a split
// word would come back with a blank inside it.
std::string joinWords(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string all, const std::string& line) { return all.empty() ? line : all + " " + line; });
}

// Both kinds of font must measure deterministically and wrap the same way.
void expectMeasuresAndWraps(const Font& font) {
    const std::string text = "SET 3 WINNING LINEUPS TO EARN A BONUS PACK";
    // Without a maximum width the text stays on one line, so its height is exactly one line
    // height.
    TextExtent whole = font.measure(text);
    EXPECT_EQ(whole, font.measure(text));
    EXPECT_EQ(whole.height, font.lineHeight());

    float previous = 0.0f;
    // Measures every prefix: adding a character must not make the line narrower, even where
    // kerning is negative. The text is ASCII, so no prefix cuts a character in half.
    for (std::size_t n = 1; n <= text.size(); ++n) {
        float width = font.lineWidth(text.substr(0, n));
        EXPECT_GE(width, previous) << n;
        previous = width;
    }
    EXPECT_GT(previous, 0.0f);

    // Even a third of the width has to hold the longest word, or the comparison with the joined
    // text would fail.
    for (float maxWidth : {whole.width / 2.0f, whole.width / 3.0f, whole.width}) {
        auto lines = font.wrap(text, maxWidth);
        for (const auto& line : lines) EXPECT_LE(font.lineWidth(line), maxWidth) << line;
        EXPECT_EQ(joinWords(lines), text) << maxWidth;
        EXPECT_EQ(font.measure(text, maxWidth).height, font.lineHeight() * static_cast<float>(lines.size()));
    }
    EXPECT_GE(font.wrap(text, whole.width / 2.0f).size(), 2u);
    // A line exactly as wide as the limit still fits.
    EXPECT_EQ(font.wrap(text, whole.width).size(), 1u);
}

TEST_F(FontTest, TrueTypeMeasuresAndWraps) {
    auto font = FontCache::instance().ttf(kTtf, 40.0f);
    ASSERT_TRUE(font);
    expectMeasuresAndWraps(*font);
}

TEST_F(FontTest, BitmapFontMeasuresAndWraps) {
    auto font = FontCache::instance().bitmap(kFnt);
    ASSERT_TRUE(font);
    expectMeasuresAndWraps(*font);
}

TEST_F(FontTest, WrappingBreaksHardAndOverlongWords) {
    auto font = FontCache::instance().ttf(kTtf, 40.0f);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->wrap("LOST\nCONNECTION").size(), 2u);
    // Empty text still counts as one line, though its width is zero.
    EXPECT_EQ(font->wrap("").size(), 1u);
    EXPECT_EQ(font->measure("").width, 0.0f);

    // Has no blanks, so it can only be broken between characters.
    const std::string word = "@ZunderMobileGames";
    float maxWidth = font->lineWidth(word) / 3.0f;
    auto lines = font->wrap(word, maxWidth);
    // Lines of at most a third of the full width cannot hold the word in fewer than three.
    EXPECT_GE(lines.size(), 3u);
    std::string rejoined;
    for (const auto& line : lines) {
        EXPECT_LE(font->lineWidth(line), maxWidth) << line;
        // Joined without blanks, since splitting a word adds and drops nothing.
        rejoined += line;
    }
    EXPECT_EQ(rejoined, word);
}

TEST_F(FontTest, TrueTypeSizesScaleMetricsAndAreCachedPerSize) {
    auto small = FontCache::instance().ttf(kTtf, 40.0f);
    auto large = FontCache::instance().ttf(kTtf, 80.0f);
    ASSERT_TRUE(small && large);
    // Compares pointers: the same file and size must give the same object, not an equal one.
    EXPECT_EQ(small, FontCache::instance().ttf(kTtf, 40.0f));
    EXPECT_NE(small, large);
    EXPECT_EQ(small->data(), large->data()) << "one copy of the file for every size";
    // Metrics grow in proportion to size, so 80 gives twice the values of 40 apart from rounding.
    EXPECT_NEAR(large->lineHeight(), 2.0f * small->lineHeight(), 0.01f);
    EXPECT_NEAR(large->lineWidth("COINS"), 2.0f * small->lineWidth("COINS"), 0.01f);
}

TEST_F(FontTest, GlyphsAreRasterisedBelowAndAboveTheBaseline) {
    auto font = FontCache::instance().ttf(kTtf, 60.0f);
    ASSERT_TRUE(font);
    const GlyphBitmap& a = font->glyph('A');
    EXPECT_GT(a.width, 0);
    // Offsets count downwards from the baseline, so a negative one puts the top of the glyph above
    // it.
    EXPECT_LT(a.yOffset, 0);
    EXPECT_EQ(a.alpha.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_GT(*std::max_element(a.alpha.begin(), a.alpha.end()), 200);
    // A space has an advance but no pixels.
    EXPECT_EQ(font->glyph(' ').width, 0);
    // Offset plus height is the bottom edge, and above zero means below the baseline.
    EXPECT_GT(font->glyph('g').yOffset + font->glyph('g').height, 0) << "descender below the baseline";
}

TEST_F(FontTest, MissingOrInvalidFontsAreFailures) {
    EXPECT_FALSE(FontCache::instance().ttf("fonts/NoSuch.ttf", 40.0f));
    // The file is fine here; only the size is refused.
    EXPECT_FALSE(FontCache::instance().ttf(kTtf, 0.0f));
    // The file is found and read, so the failure comes from creating the font. The opposite mix-up
    // below fails at the header line.
    EXPECT_FALSE(FontCache::instance().ttf(kFnt, 40.0f)) << "a bitmap font is no TrueType font";
    EXPECT_FALSE(FontCache::instance().bitmap("fonts/NoSuch.fnt"));
    EXPECT_FALSE(FontCache::instance().bitmap(kTtf));
}

TEST_F(FontTest, BitmapFontGlyphsLieOnTheirPage) {
    auto font = FontCache::instance().bitmap(kFnt);
    ASSERT_TRUE(font && font->page());
    const BitmapGlyph* q = font->glyph('Q');
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->rect.fitsIn(font->page()->pixelsWide(), font->page()->pixelsHigh()));
    EXPECT_GT(font->base(), 0);
    // A Chinese character this font lacks: the lookup gives null, while the advance gives zero, so
    // measuring needs no special case.
    EXPECT_EQ(font->glyph(0x4E2D), nullptr);
    EXPECT_EQ(font->advance(0x4E2D), 0.0f);
}

}  // namespace
}  // namespace engine
