/*
 * Renders small scenes through the public entry points and checks the pixels: drawing order, image
 * size and background, repeatability, the screenshot file and the case without a design size. Two
 * small node types do the drawing, one filling its rectangle with a flat colour, the other
 * stretching a picture over it. The expected sizes and positions rest on a design size of 1080 x
 * 1920.
 */
#include "engine/render/scene_renderer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render_context.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/scene.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "engine/testing/engine_harness.hpp"

namespace engine {
namespace {

using namespace render_test;

// Fills its content rectangle in its own colour.
class Swatch : public Node {
public:
    static Swatch* create(Color3B colour, const Size& size) {
        return makeWith<Swatch>([&](Swatch& swatch) {
            swatch.setColor(colour);
            swatch.setContentSize(size);
            return swatch.init();
        });
    }
    void draw(RenderContext& context, const Transform& nodeToWorld) override {
        context.fillQuad(Quad::of(nodeToWorld, getContentSize()), getColor(), getDisplayedOpacity());
    }
};

// Draws a small picture stretched over its content rectangle, rotated by whatever its node says.
class Picture : public Node {
public:
    static Picture* create() { return make<Picture>(); }
    void draw(RenderContext& context, const Transform& nodeToWorld) override {
        context.drawTexture(texture_, {0, 0, 2, 2}, Quad::of(nodeToWorld, getContentSize()), getColor(),
                            getDisplayedOpacity());
    }

private:
    // Four different colours, one of them at alpha 128, so that mixing between texels and blending
    // with the canvas both shape the result.
    Texture texture_ = textureOf(2, 2, {0xff0000ff, 0x00ff00ff, 0x0000ff80, 0xffffffff});
};

constexpr Color3B kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};
constexpr float kSmall = 1.0f / 60.0f;  // 18 x 32 pixels

Rgba pixelOf(Color3B c) { return {c.r, c.g, c.b, 255}; }

class SceneRendererTest : public test::EngineTest {};

TEST_F(SceneRendererTest, ChildOrderDecidesWhichOverlappingNodeIsOnTop) {
    struct Child {
        Color3B colour;
        int z;
        bool visible = true;
    };
    struct Case {
        const char* what;
        std::vector<Child> children;
        Color3B top;
    };
    // The parent is blue and all nodes cover the whole canvas, so the centre pixel shows whichever
    // was drawn last. In the fourth case green, at z 0, is drawn before red, at z 1, although it
    // was added later, so red stays on top.
    const Case cases[] = {
        {"negative z under the parent", {{kRed, -1}}, kBlue},
        {"zero z over the parent", {{kRed, 0}}, kRed},
        {"equal z: the later one", {{kRed, 1}, {kGreen, 1}}, kGreen},
        {"higher z beats a later child", {{kRed, 1}, {kGreen, 0}}, kRed},
        {"negative z in order among themselves", {{kRed, -2}, {kGreen, -1}}, kBlue},
        {"hidden nodes draw nothing", {{kRed, 2}, {kGreen, 3, false}}, kRed},
    };
    for (const Case& c : cases) {
        RefPtr<Swatch> parent(Swatch::create(kBlue, Size(1080, 1920)));
        for (const Child& child : c.children) {
            Swatch* swatch = Swatch::create(child.colour, Size(1080, 1920));
            swatch->setVisible(child.visible);
            parent->addChild(swatch, child.z);
        }
        const Image image = renderScene(*parent, {kSmall, 0x000000ff});
        ASSERT_EQ(image.width, 18);
        ASSERT_EQ(image.height, 32);
        EXPECT_EQ(at(image, 9, 16), pixelOf(c.top)) << c.what;
    }
}

TEST_F(SceneRendererTest, ImageHasTheDesignSizeAtTheOutputScaleAndTheBackgroundShowsThrough) {
    RefPtr<Node> root(Node::create());
    Swatch* corner = Swatch::create(kRed, Size(540, 960));
    root->addChild(corner);
    const Image image = renderScene(*root, {0.5f, 0x204060ff});
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // At half scale the swatch covers 270 x 480 pixels. Design y runs up while image rows run
    // down, so that is columns 0 to 269 and rows 480 to 959; the checks at columns 269 and 270 sit
    // on either side of its right edge.
    EXPECT_EQ(at(image, 0, 959), pixelOf(kRed));    // the swatch sits at the design origin, bottom-left
    EXPECT_EQ(at(image, 269, 480), pixelOf(kRed));
    EXPECT_EQ(at(image, 270, 480), (Rgba{0x20, 0x40, 0x60, 255}));
    EXPECT_EQ(at(image, 0, 0), (Rgba{0x20, 0x40, 0x60, 255}));
}

TEST_F(SceneRendererTest, SameSceneGivesIdenticalBytes) {
    RefPtr<Node> root(Node::create());
    // Rotation, uneven scale and partial opacity bring fractional positions and weights into play,
    // where state left over from the first render could change a byte.
    Picture* picture = Picture::create();
    picture->setContentSize(Size(300, 200));
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(500, 900);
    picture->setRotation(33);
    picture->setScale(1.7f, 0.6f);
    picture->setOpacity(200);
    root->addChild(picture);
    Swatch* veil = Swatch::create(kGreen, Size(400, 400));
    veil->setOpacity(90);
    veil->setRotation(-12);
    root->addChild(veil);
    const Image first = renderScene(*root, {0.25f, 0x000000ff});
    const Image second = renderScene(*root, {0.25f, 0x000000ff});
    EXPECT_EQ(first.rgba, second.rgba);
    // Equal pixels must also encode to equal files.
    EXPECT_EQ(first.encodePng(), second.encodePng());
}

TEST_F(SceneRendererTest, ScreenshotWritesTheRunningSceneAsPng) {
    testing::TempDir dir;
    const auto path = dir / "shots/home/frame.png";
    // This has to come before runScene. The scene check is the first step of saveScreenshot, so
    // the failed call makes no folders.
    EXPECT_FALSE(saveScreenshot(path)) << "no scene runs yet";

    Scene* scene = engine.runScene(Swatch::create(kRed, Size(100, 100)));
    ASSERT_TRUE(saveScreenshot(path, {0.1f, 0x000000ff}));
    const auto bytes = FileUtils::readFileAtPath(path);
    ASSERT_TRUE(bytes);
    const auto written = Image::decode(*bytes);
    ASSERT_TRUE(written);
    // PNG is lossless, so the decoded file must match a fresh render exactly.
    EXPECT_EQ(written->rgba, renderScene(*scene, {0.1f, 0x000000ff}).rgba);
    // At scale 0.1 the image is 108 x 192 and the swatch fills its bottom-left 10 x 10 pixels,
    // rows 182 to 191.
    EXPECT_EQ(at(*written, 5, 186), pixelOf(kRed));
}

TEST_F(SceneRendererTest, NoDesignSizeGivesAnEmptyImage) {
    // Taking the view away leaves the director without a design size, so renderScene returns at
    // its size check, before root is visited.
    Director::getInstance()->setView(nullptr);
    RefPtr<Node> root(Node::create());
    EXPECT_TRUE(renderScene(*root).empty());
}

}  // namespace
}  // namespace engine
