/*
 * Checks how View letter-boxes a design area, converts touch points and refuses bad sizes. Each
 * view is created afresh and given a frame and a design size, then its scale, viewport and
 * converted points are compared with fixed values. Near comparisons leave room for float rounding.
 */
#include "engine/view.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ViewTest, ShowAllFitsTheWholeDesignAreaAtOneScale) {
    const struct {
        Size frame;
        float scale;
        Rect viewport;
    } cases[] = {
        {{1080, 1920}, 1, {0, 0, 1080, 1920}},
        {{720, 1280}, 2.0f / 3, {0, 0, 720, 1280}},
        {{1440, 2960}, 4.0f / 3, {0, 200, 1440, 2560}},  // taller phone: bars above and below
        {{1536, 2048}, 1.0666667f, {192, 0, 1152, 2048}},  // tablet: bars left and right
        {{1920, 1080}, 0.5625f, {656.25f, 0, 607.5f, 1080}},
    };
    // In the 1440 x 2960 case the width is the limit: 1440 / 1080 = 4/3 makes the design 2560
    // high, and the 400 left over splits into two bars of 200.
    for (const auto& c : cases) {
        RefPtr<View> view = View::create("test");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ShowAll);
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        const Rect viewport = view->getViewportRect();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-2f);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-2f);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-2f);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-2f);
        // Visible size and origin are in design units, so they stay the same for every frame.
        EXPECT_EQ(view->getVisibleSize(), Size(1080, 1920));
        EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    }
}

TEST(ViewTest, FramePointsMapToDesignUnitsWithYUp) {
    RefPtr<View> view = View::create("test");
    view->setFrameSize(1440, 2960);
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::ShowAll);
    // Frame y counts down from the top, so y 200 is the lower edge of the upper bar, which is the
    // design's top edge.
    const Vec2 topLeftOfDesign = view->convertFramePointToDesign(Vec2(0, 200));
    EXPECT_NEAR(topLeftOfDesign.x, 0, 1e-3f);
    EXPECT_NEAR(topLeftOfDesign.y, 1920, 1e-3f);
    const Vec2 centre = view->convertFramePointToDesign(Vec2(720, 1480));
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
}

TEST(ViewTest, UnusableSizesAreRefused) {
    RefPtr<View> view = View::create("main");
    EXPECT_EQ(view->getName(), "main");
    EXPECT_EQ(view->getDesignResolutionSize(), View::kDefaultFrameSize);
    // One zero or negative side is enough for a refusal. Both sizes keep their earlier state, so
    // the design area is still the frame and the scale is 1.
    view->setFrameSize(0, 100);
    view->setDesignResolutionSize(-1, 100, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getFrameSize(), View::kDefaultFrameSize);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1);
}

}  // namespace
}  // namespace engine
