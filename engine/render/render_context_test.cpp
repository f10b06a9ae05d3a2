/*
 * Draws on tiny canvases and compares the pixels with values worked out by hand. Most tests start
 * from opaque black, paint through a RenderContext at scale 1, then check the bounds of what
 * changed or single pixels. Rectangles are given in world units with y up, while expected boxes
 * and pixel positions count rows from the top, so a world y turns into canvas height minus y.
 * Sizes are chosen so that pixel centres fall on texel centres where exact colours matter.
 */
#include "engine/render/render_context.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/node.hpp"
#include "engine/render/render_test_support.hpp"

namespace engine {
namespace {

using namespace render_test;
using PixelBox = RenderContext::PixelBox;

constexpr Color3B kRed{255, 0, 0};
constexpr Rgba kBlackPixel{0, 0, 0, 255};
constexpr Rgba kRedPixel{255, 0, 0, 255};

std::string boxText(const std::optional<PixelBox>& b) {
    // Missing bounds become text as well, so a failed comparison prints both sides readably
    // instead of reading an empty optional.
    if (!b) return "nothing";
    return "[" + std::to_string(b->x0) + "," + std::to_string(b->x1) + ")x[" + std::to_string(b->y0) + "," +
           std::to_string(b->y1) + ")";
}

TEST(RenderContextTest, FilledRectangleCoversExactlyItsPixelsAtAnyOutputScale) {
    struct Case {
        float scale;
        Rect rect;
        PixelBox expected;  // rows from the top
    };
    // In the first case world y 3..5 on 8 rows becomes rows 3..5. At scale 0.5 the canvas has 4
    // rows, so world y 4..6 becomes 2..3 from the bottom, which is row 1 alone. In the last case x
    // 1.5..3.5 takes pixels 1 and 2.
    const Case cases[] = {
        {1.0f, Rect(2, 3, 3, 2), {2, 3, 5, 5}},
        {2.0f, Rect(2, 3, 3, 2), {4, 6, 10, 10}},
        {0.5f, Rect(2, 4, 4, 2), {1, 1, 3, 2}},
        // An edge through pixel centres takes them on the left and top, not on the right and bottom.
        {1.0f, Rect(1.5f, 1.5f, 2, 2), {1, 4, 3, 6}},
    };
    for (const Case& c : cases) {
        Image image(static_cast<int>(8 * c.scale), static_cast<int>(8 * c.scale), kOpaqueBlack);
        RenderContext context(image, c.scale, 1.0f);
        context.fillQuad(Quad::of(c.rect), kRed, 255);
        EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(c.expected)) << "scale " << c.scale;
        // The bounds could match with the corners unpainted, so two opposite corners are read as
        // well; the far one is at x1 - 1, y1 - 1 because the box is half-open.
        EXPECT_EQ(at(image, c.expected.x0, c.expected.y0), kRedPixel);
        EXPECT_EQ(at(image, c.expected.x1 - 1, c.expected.y1 - 1), kRedPixel);
    }
}

TEST(RenderContextTest, TintAndOpacityMultiplyThePictureBeforeBlending) {
    struct Case {
        const char* what;
        std::uint32_t texel;
        Color3B tint;
        std::uint8_t opacity;
        std::uint32_t destination;
        Rgba expected;
    };
    // Colours are packed with red in the highest byte and alpha in the lowest. Tint times colour
    // gives 200 * 128 / 255 = 100.4, stored as 100; texel alpha times opacity gives 128 * 128 /
    // 255 = 64.3, stored as 64. Over the transparent pixel, blend divides by the resulting alpha,
    // so white stays 255 and the opacity shows up in alpha alone.
    const Case cases[] = {
        {"tint alone", 0xffffffff, {255, 0, 0}, 255, kOpaqueBlack, {255, 0, 0, 255}},
        {"opacity alone", 0xffffffff, kColorWhite, 128, kOpaqueBlack, {128, 128, 128, 255}},
        {"tint times colour", 0xc86432ff, {128, 128, 128}, 255, kOpaqueBlack, {100, 50, 25, 255}},
        {"texel alpha times opacity", 0xffffff80, kColorWhite, 128, kOpaqueBlack, {64, 64, 64, 255}},
        {"over a coloured pixel", 0x0000ffff, kColorWhite, 128, 0xff0000ff, {127, 0, 128, 255}},
        {"over nothing keeps the colour", 0xffffffff, kColorWhite, 128, 0x00000000, {255, 255, 255, 128}},
        {"zero opacity leaves it", 0xffffffff, kColorWhite, 0, 0x102030ff, {16, 32, 48, 255}},
    };
    for (const Case& c : cases) {
        // One texel on one pixel leaves no neighbour to mix in, so the result is tint, opacity and
        // blending alone.
        Image image(1, 1, c.destination);
        RenderContext context(image, 1.0f, 1.0f);
        const Texture texture = textureOf(1, 1, {c.texel});
        context.drawTexture(texture, {0, 0, 1, 1}, Quad::of(Rect(0, 0, 1, 1)), c.tint, c.opacity);
        EXPECT_EQ(at(image, 0, 0), c.expected) << c.what;
    }
}

TEST(RenderContextTest, FillUsesTheSameBlendAsPictures) {
    Image image(1, 1, 0x0000ffff);
    RenderContext context(image, 1.0f, 1.0f);
    context.fillQuad(Quad::of(Rect(0, 0, 1, 1)), kRed, 128);
    // Red at 128 leaves 127 / 255 of the blue below, the same split as the picture case over a
    // coloured pixel, with the two colours exchanged.
    EXPECT_EQ(at(image, 0, 0), (Rgba{128, 0, 127, 255}));
}

// Four different colours, so that a swapped or turned corner cannot go unnoticed.
constexpr std::uint32_t kTl = 0xff0000ff, kTr = 0x00ff00ff, kBl = 0x0000ffff, kBr = 0xffffffff;

Rgba rgbaOf(std::uint32_t t) {
    // Each cast keeps the low eight bits: 0x00ff00ff becomes {0, 255, 0, 255}.
    return {std::uint8_t(t >> 24), std::uint8_t(t >> 16), std::uint8_t(t >> 8), std::uint8_t(t)};
}

// The four pixels of a 2 x 2 picture drawn on a 2 x 2 canvas: top-left, top-right, bottom-left, bottom-right.
std::array<Rgba, 4> corners(const Image& image) {
    return {at(image, 0, 0), at(image, 1, 0), at(image, 0, 1), at(image, 1, 1)};
}

TEST(RenderContextTest, FlipsMirrorThePictureInsideItsQuad) {
    struct Case {
        bool flipX, flipY;
        std::array<std::uint32_t, 4> expected;
    };
    // Listed in the order that corners() returns. With flipX alone the top row reads kTr, kTl;
    // with flipY alone the bottom row of the picture comes first.
    const Case cases[] = {
        {false, false, {kTl, kTr, kBl, kBr}},
        {true, false, {kTr, kTl, kBr, kBl}},
        {false, true, {kBl, kBr, kTl, kTr}},
        {true, true, {kBr, kBl, kTr, kTl}},
    };
    const Texture texture = textureOf(2, 2, {kTl, kTr, kBl, kBr});
    for (const Case& c : cases) {
        // A new canvas for each case, so a flip that draws nothing cannot pass on the previous
        // result.
        Image image(2, 2, kOpaqueBlack);
        RenderContext context(image, 1.0f, 1.0f);
        context.drawTexture(texture, {0, 0, 2, 2}, Quad::of(Rect(0, 0, 2, 2)), kColorWhite, 255, c.flipX, c.flipY);
        const std::array<Rgba, 4> expected = {rgbaOf(c.expected[0]), rgbaOf(c.expected[1]), rgbaOf(c.expected[2]),
                                              rgbaOf(c.expected[3])};
        EXPECT_EQ(corners(image), expected) << "flipX " << c.flipX << " flipY " << c.flipY;
    }
}

TEST(RenderContextTest, NodeRotatedClockwiseCarriesTheTopLeftCornerToTheTopRight) {
    const Texture texture = textureOf(2, 2, {kTl, kTr, kBl, kBr});
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(2, 2));
    // Turning about the middle, placed at (1, 1), keeps the square on the same four pixels, so
    // just the colours change places.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(1, 1);
    node->setRotation(90);
    Image image(2, 2, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    context.drawTexture(texture, {0, 0, 2, 2}, Quad::of(node->getNodeToWorldTransform(), Rect(0, 0, 2, 2)),
                        kColorWhite, 255);
    // Clockwise by 90 degrees, the left column of the picture becomes the top row: kBl moves to
    // the top left and kTl to the top right.
    const std::array<Rgba, 4> expected = {rgbaOf(kBl), rgbaOf(kTl), rgbaOf(kBr), rgbaOf(kTr)};
    EXPECT_EQ(corners(image), expected);
}

TEST(RenderContextTest, SourceRectangleIsClampedToThePicture) {
    const Texture texture = textureOf(2, 2, {kTl, kTr, kBl, kBr});
    struct Case {
        PixelRect source;
        std::optional<Rgba> everywhere;
    };
    // The first two sources each shrink to one texel, at (1, 1) and (0, 0). The rest have nothing
    // left: {5, 5, 2, 2} begins past the edge at 2, a width of -1 ends before it begins, and the
    // largest int as x already lies beyond the picture.
    const Case cases[] = {
        {{1, 1, 5, 5}, rgbaOf(kBr)},
        {{-3, 0, 4, 1}, rgbaOf(kTl)},
        {{5, 5, 2, 2}, std::nullopt},
        {{0, 0, -1, 2}, std::nullopt},
        {{std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        Image image(2, 2, kOpaqueBlack);
        RenderContext context(image, 1.0f, 1.0f);
        context.drawTexture(texture, c.source, Quad::of(Rect(0, 0, 2, 2)), kColorWhite, 255);
        // A single remaining texel is stretched over the whole quad, so all four pixels match;
        // with no source left the canvas keeps its black.
        const Rgba expected = c.everywhere.value_or(kBlackPixel);
        EXPECT_EQ(corners(image), (std::array<Rgba, 4>{expected, expected, expected, expected}))
            << c.source.x << "," << c.source.y << " " << c.source.width << "x" << c.source.height;
    }
}

TEST(RenderContextTest, ClipStackIntersectsAndUnwinds) {
    Image image(8, 8, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    // On 8 rows this clip is the box {1, 2, 6, 7} and the next one alone would be {3, 0, 8, 5};
    // they meet in {3, 2, 6, 5}.
    context.pushClip(Quad::of(Rect(1, 1, 5, 5)));
    context.pushClip(Quad::of(Rect(3, 3, 5, 5)));
    context.fillQuad(Quad::of(Rect(0, 0, 8, 8)), kRed, 255);
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{3, 2, 6, 5}));

    context.popClip();
    context.fillQuad(Quad::of(Rect(0, 0, 8, 8)), kColorGreen, 255);
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{1, 2, 6, 7}));
    // This pixel was red under the inner clip. Green here shows that the second fill painted over
    // it, which the bounds alone would not tell.
    EXPECT_EQ(at(image, 5, 2), (Rgba{0, 255, 0, 255}));

    context.popClip();
    EXPECT_EQ(context.clipDepth(), 0u);
    context.popClip();  // refused, and the canvas stays whole
    EXPECT_EQ(context.clipDepth(), 0u);
    context.fillQuad(Quad::of(Rect(0, 0, 8, 8)), kRed, 255);
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{0, 0, 8, 8}));
}

TEST(RenderContextTest, RotatedClipCutsToItsBoundingBox) {
    Image image(8, 8, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(2, 4));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(4, 4);
    node->setRotation(90);
    context.pushClip(Quad::of(node->getNodeToWorldTransform(), Rect(0, 0, 2, 4)));
    context.fillQuad(Quad::of(Rect(0, 0, 8, 8)), kRed, 255);
    context.popClip();
    // The 2 x 4 node lies on its side after the turn, covering world x 2..6 and y 3..5. Small
    // rounding errors in the rotated corners do not matter, since the box changes at pixel
    // centres, half a pixel away.
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{2, 3, 6, 5}));
}

TEST(RenderContextTest, PolygonFillFollowsEdgesAndTheEvenOddRule) {
    Image image(8, 8, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    const std::vector<Vec2> triangle = {{0, 0}, {8, 0}, {0, 8}};
    context.fillPolygon(triangle, kRed, 255);
    // The slanted edge crosses row y at x = y + 0.5, exactly on the centre of pixel (y, y), and a
    // right edge leaves that pixel out. Row 3 therefore fills pixels 0, 1 and 2.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(at(image, x, y) == kRedPixel, x < y) << x << "," << y;

    Image ring(6, 6, kOpaqueBlack);
    RenderContext ringContext(ring, 1.0f, 1.0f);
    // An outer square and an inner one walked as one outline: the middle stays empty.
    const std::vector<Vec2> outline = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}};
    // The walk from the outer to the inner square is made once each way, so its two crossings
    // cancel. Row 3 crosses the outline at 0, 2, 4 and 6, which fills [0, 2) and [4, 6).
    ringContext.fillPolygon(outline, kRed, 255);
    EXPECT_EQ(at(ring, 0, 0), kRedPixel);
    EXPECT_EQ(at(ring, 2, 2), kBlackPixel);
    EXPECT_EQ(at(ring, 3, 3), kBlackPixel);
    EXPECT_EQ(at(ring, 1, 3), kRedPixel);
}

TEST(RenderContextTest, ShapesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    Image image(8, 8, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    // A square cut along a slanted line into two halves, each laid at half opacity: every pixel
    // blended exactly once shows 128.
    const std::vector<Vec2> left = {{0, 0}, {4.3f, 0}, {3.1f, 8}, {0, 8}};
    const std::vector<Vec2> right = {{4.3f, 0}, {8, 0}, {8, 8}, {3.1f, 8}};
    context.fillPolygon(left, kRed, 128);
    context.fillPolygon(right, kRed, 128);
    // A pixel painted twice would show 192, as the second coat adds 128 to the half that remains
    // of the first; a missed one would stay 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(at(image, x, y), (Rgba{128, 0, 0, 255})) << x << "," << y;
}

TEST(RenderContextTest, MaskedPictureShowsOnlyWhereMaskAndQuadMeet) {
    const Texture white = textureOf(1, 1, {0xffffffff});
    Image image(8, 8, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    // The mask reaches past the quad on the left; nothing may be drawn there.
    const std::vector<Vec2> leftHalf = {{-4, 0}, {4, 0}, {4, 8}, {-4, 8}};
    context.drawTextureMasked(white, {0, 0, 1, 1}, Quad::of(Rect(2, 2, 4, 4)), leftHalf, kRed, 255);
    // In x the mask ends at 4 and the quad starts at 2. In y the mask spans the full height, so
    // the quad sets the limits there.
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{2, 2, 4, 6}));
}

TEST(RenderContextTest, AlphaMaskPaintsItsCoverageInOneColour) {
    // Two rows of two, top row first. The 128 at the bottom left acts as an alpha, giving
    // half-strength red over black, and the 0 leaves its pixel untouched.
    const std::uint8_t coverage[] = {255, 0, 128, 255};
    Image image(2, 2, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    context.drawAlphaMask(coverage, 2, 2, Quad::of(Rect(0, 0, 2, 2)), kRed, 255);
    EXPECT_EQ(corners(image), (std::array<Rgba, 4>{kRedPixel, kBlackPixel, Rgba{128, 0, 0, 255}, kRedPixel}));
}

TEST(RenderContextTest, DegenerateOrHugeGeometryNeverReachesOutsideTheImage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Texture texture = textureOf(1, 1, {0xffffffff});
    Image image(4, 4, kOpaqueBlack);
    RenderContext context(image, 1.0f, 1.0f);
    // A NaN corner, two infinite corners and a rectangle of zero width. forEachSpan rejects the
    // first two outright; in the third both edges cross a row at the same x, so the run is empty.
    const Quad broken[] = {
        {{nan, 0}, {4, 0}, {4, 4}, {0, 4}},
        {{0, 0}, {inf, 0}, {inf, 4}, {0, 4}},
        Quad::of(Rect(1, 1, 0, 3)),
    };
    for (const Quad& q : broken) {
        context.fillQuad(q, kRed, 255);
        context.drawTexture(texture, {0, 0, 1, 1}, q, kColorWhite, 255);
        // An unusable quad still pushes an entry, an empty box, so the pop has its partner and
        // later draws are not clipped.
        context.pushClip(q);
        context.popClip();
    }
    EXPECT_FALSE(paintedBounds(image, kBlackPixel).has_value());

    // Huge but finite corners are valid geometry and must cover the whole canvas. firstPixelFrom
    // clamps such coordinates before converting to int, where 1e30 would not fit.
    context.drawTexture(texture, {0, 0, 1, 1}, Quad::of(Rect(-1e30f, -1e30f, 2e30f, 2e30f)), kRed, 255);
    EXPECT_EQ(boxText(paintedBounds(image, kBlackPixel)), boxText(PixelBox{0, 0, 4, 4}));
}

TEST(RenderContextTest, ImagesWhosePixelsDoNotMatchTheirSizeAreNeitherReadNorWritten) {
    Image shortCanvas(4, 4, kOpaqueBlack);
    // Leaves 8 bytes where 4 x 4 pixels need 64, so currentClip returns an empty box and the fill
    // reaches no row.
    shortCanvas.rgba.resize(8);
    RenderContext context(shortCanvas, 1.0f, 1.0f);
    context.fillQuad(Quad::of(Rect(0, 0, 4, 4)), kRed, 255);
    // Compares the whole buffer, so both a changed byte and a changed length would fail.
    EXPECT_EQ(shortCanvas.rgba, (Bytes{0, 0, 0, 255, 0, 0, 0, 255}));

    Image picture(4, 4, 0xffffffff);
    // One pixel of sixteen remains. drawTextureMasked finds that the image is not whole and
    // returns before sampling, so the intact canvas stays black.
    picture.rgba.resize(4);
    const Texture truncated("t", "t", std::move(picture));
    Image image(4, 4, kOpaqueBlack);
    RenderContext canvas(image, 1.0f, 1.0f);
    canvas.drawTexture(truncated, {0, 0, 4, 4}, Quad::of(Rect(0, 0, 4, 4)), kColorWhite, 255);
    EXPECT_FALSE(paintedBounds(image, kBlackPixel).has_value());
}

}  // namespace
}  // namespace engine
