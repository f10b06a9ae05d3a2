/*
 * Renders the whole gallery as one scene and judges each exhibit by the pixels in its cell. The
 * exhibits are laid out in a grid, created and captioned, then drawn after one frame. Each cell is
 * compared with the background colour: it must hold enough paint, none at all, or none outside the
 * node's own box. Paint that strays into a neighbouring cell counts there, so an exhibit has to
 * fit its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/gallery/exhibit.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/services/generated_assets_test_support.hpp"
#include "engine/testing/engine_harness.hpp"
#include "engine/widgets/label.hpp"

namespace engine::gallery {
namespace {

using namespace render_test;

// Red is in the top byte and alpha in the lowest; paintedPixels() unpacks it in that order.
constexpr std::uint32_t kBackground = 0x26282eff;
constexpr int kColumns = 3;
constexpr float kCaptionHeight = 50;
constexpr float kOutputScale = 0.5f;

struct Cell {
    Rect exhibitArea;  // design units, below the caption
    Vec2 captionCentre;
};

// Fills rows from the top left. The row count rounds up, so 20 exhibits in 3 columns take (20 + 2)
// / 3 = 7 rows and the last row is left partly empty.
std::vector<Cell> layOut(std::size_t count, const Size& design) {
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    const float width = design.width / kColumns, height = design.height / static_cast<float>(rows);
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % kColumns) * width;
        // Design y points up, so row 0 hangs from the top edge and later rows go down.
        const float top = design.height - static_cast<float>(i / kColumns) * height;
        cells.push_back({Rect(x, top - height, width, height - kCaptionHeight),
                         Vec2(x + width / 2, top - kCaptionHeight / 2)});
    }
    return cells;
}

// Pixels whose centres lie in the area (design units) but not in `except`, that differ from
// the background.
int paintedPixels(const Image& image, const Rect& area, const std::optional<Rect>& except = std::nullopt) {
    // Shifts bind tighter than &, so the constant unpacks to 38, 40, 46 and 255.
    const Rgba background = {kBackground >> 24, kBackground >> 16 & 0xff, kBackground >> 8 & 0xff, kBackground & 0xff};
    int painted = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Image rows run down while design y runs up. At scale 0.5 and an image height of 960,
            // pixel (0, 0) has its centre at (1, 1919).
            const Vec2 centre((x + 0.5f) / kOutputScale, (image.height - y - 0.5f) / kOutputScale);
            if (!area.containsPoint(centre) || (except && except->containsPoint(centre))) continue;
            // The comparison is exact: a difference of one step in a single channel counts as
            // paint.
            painted += at(image, x, y) != background;
        }
    return painted;
}

Rect worldBox(const Node& node) {
    const Size& size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

// The asset base is constructed before the engine member and destroyed after it, so the assets
// outlast the engine.
class GalleryTest : public engine::testing::GeneratedAssets {
protected:
    test::EngineHarness engine;
};

TEST_F(GalleryTest, EveryWidgetShowsInItsOwnCell) {
    std::vector<Exhibit> exhibits = widgetExhibits();
    // The temporary vector lives until the loop ends, so its elements can be moved from.
    for (Exhibit& exhibit : containerExhibits()) exhibits.push_back(std::move(exhibit));
    Scene* scene = engine.runScene();
    const std::vector<Cell> cells = layOut(exhibits.size(), engine.director().getWinSize());
    std::vector<Node*> nodes;
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        Label* caption = Label::createWithSystemFont(exhibits[i].caption, Label::kSystemFontFile, 24);
        caption->setColor({200, 200, 210});
        caption->setPosition(cells[i].captionCentre);
        scene->addChild(caption);
        Node* node = exhibits[i].make();
        // Must stop the test here, as the next steps dereference the node.
        ASSERT_NE(node, nullptr) << exhibits[i].caption;
        const Rect& area = cells[i].exhibitArea;
        // Puts the node's position at the middle of the cell. That centres it because the
        // containers anchor at their centre and the drawn shapes lie around their own origin.
        node->setPosition(area.getMinX() + area.size.width / 2, area.getMinY() + area.size.height / 2);
        scene->addChild(node);
        nodes.push_back(node);
    }
    // The pool drains here; the nodes kept for the box check survive because the scene holds them.
    engine.stepFrames(1);

    const Image image = renderScene(*scene, {kOutputScale, kBackground});
    ASSERT_TRUE(saveScreenshot(VANTRY_GALLERY_DIR "/widgets.png", {kOutputScale, kBackground}));
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        const Rect& area = cells[i].exhibitArea;
        // Design area times the scale squared gives pixels. A cell of 360 by about 224 has some
        // 20,200, so the 3% threshold is near 600.
        const float cellPixels = area.size.width * area.size.height * kOutputScale * kOutputScale;
        switch (exhibits[i].shows) {
            case Exhibit::Shows::Pixels:
                EXPECT_GT(paintedPixels(image, area), 0.03f * cellPixels) << exhibits[i].caption;
                break;
            case Exhibit::Shows::Nothing:
                EXPECT_EQ(paintedPixels(image, area), 0) << exhibits[i].caption;
                break;
            case Exhibit::Shows::OnlyInsideItsBox:
                // Without this check, a container that drew nothing would pass the one below.
                EXPECT_GT(paintedPixels(image, area), 0.03f * cellPixels) << exhibits[i].caption;
                EXPECT_EQ(paintedPixels(image, area, worldBox(*nodes[i])), 0) << exhibits[i].caption;
                break;
        }
    }
}

}  // namespace
}  // namespace engine::gallery
