/*
 * Checks that the label passes its creation settings on to the base label, and that a scale set on
 * it is multiplied by the content scale factor. The second test repeats the check with two asset
 * folders.
 */
#include "ui/scaling_bm_label.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace {

using ScalingBMLabelTest = engine::test::WidgetTest;

constexpr const char* kFont = "fonts/AvenirNextLTPro-BoldItalic.fnt";

TEST_F(ScalingBMLabelTest, IsATopAlignedBitmapLabelWithItsWidthLimit) {
    ScalingBMLabel* label =
        ScalingBMLabel::createWithBMFont(kFont, "LOST CONNECTION", engine::TextHAlignment::Right, 400, {2, 3});
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBitmapFont());
    EXPECT_EQ(label->getString(), "LOST CONNECTION");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 400);
    EXPECT_EQ(label->getImageOffset(), engine::Vec2(2, 3));
    // Creation sets no scale of its own, so a new label stands at 1.
    EXPECT_FLOAT_EQ(label->getScale(), 1);

    // A missing font file must give null, not a label without a font.
    EXPECT_EQ(ScalingBMLabel::createWithBMFont("fonts/missing.fnt", "X", engine::TextHAlignment::Left, 0), nullptr);
}

TEST_F(ScalingBMLabelTest, ScaleFollowsTheContentScaleOfTheAssets) {
    struct Case {
        const char* assets;
        float contentScale;
        float expected;
    };
    for (const Case& c : {Case{"res/HD", 1.0f, 5.0f / 9.0f}, Case{"res/qHD", 0.5f, 5.0f / 18.0f}}) {
        use(c.assets);
        // Set before setScale is called, as the factor is read at that moment. With qHD, 5/9 times
        // 0.5 gives 5/18 on both axes.
        engine.director().setContentScaleFactor(c.contentScale);
        ScalingBMLabel* label = ScalingBMLabel::createWithBMFont(kFont, "OK", engine::TextHAlignment::Center, 0);
        ASSERT_NE(label, nullptr) << c.assets;
        label->setScale(5.0f / 9.0f);
        EXPECT_FLOAT_EQ(label->getScaleX(), c.expected) << c.assets;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.expected) << c.assets;

        // Through the base class too: the override is what screens reach.
        static_cast<engine::Node*>(label)->setScale(2);
        // A scale of 2 gives 2 with HD and 1 with qHD. It replaces the earlier scale and does not
        // multiply it.
        EXPECT_FLOAT_EQ(label->getScale(), 2 * c.contentScale) << c.assets;
    }
}

}  // namespace
