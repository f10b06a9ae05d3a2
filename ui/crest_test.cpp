/*
 * Checks which cell of the sheet each crest number shows, that bad numbers are ignored, and that
 * stepping wraps around. Each test compares both the number and the rectangle, or just the number
 * where that is enough.
 */
#include "ui/crest.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace {

using CrestTest = engine::test::WidgetTest;

engine::Rect cell(int row, int column) {
    return {column * 130.0f, row * 130.0f, 130, 130};
}

TEST_F(CrestTest, EachCrestIsOneCellOfTheSheetReadRowByRowFromTheTop) {
    Crest* crest = Crest::create();
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->getPictureName(), "crests.png");
    EXPECT_EQ(crest->getCrest(), 1);
    EXPECT_EQ(crest->getTextureRect(), cell(0, 0));
    EXPECT_EQ(crest->getContentSize(), engine::Size(130, 130));

    for (int n = 1; n <= 9; ++n) {
        crest->setCrest(n);
        EXPECT_EQ(crest->getCrest(), n);
        // The expected cell is computed rather than read from kValidCrests: crest 6 gives row 5 /
        // 3 = 1 and column 5 % 3 = 2.
        EXPECT_EQ(crest->getTextureRect(), cell((n - 1) / 3, (n - 1) % 3)) << "crest " << n;
    }
}

TEST_F(CrestTest, NumbersOutsideTheSheetChangeNothing) {
    Crest* crest = Crest::create();
    // Starts from the middle crest, so a fall back to crest 1 would be noticed.
    crest->setCrest(5);
    for (int n : {0, 10, -1, 1000}) {
        crest->setCrest(n);
        EXPECT_EQ(crest->getCrest(), 5) << n;
        EXPECT_EQ(crest->getTextureRect(), cell(1, 1)) << n;
    }
}

TEST_F(CrestTest, PrevAndNextWrapAroundTheNineCrests) {
    Crest* crest = Crest::create();
    crest->prev();
    EXPECT_EQ(crest->getCrest(), 9);
    EXPECT_EQ(crest->getTextureRect(), cell(2, 2));
    crest->next();
    EXPECT_EQ(crest->getCrest(), 1);
    crest->next();
    EXPECT_EQ(crest->getCrest(), 2);
    // From crest 2, the first step reaches 1 and the second wraps to 9.
    crest->prev();
    crest->prev();
    EXPECT_EQ(crest->getCrest(), 9);
}

TEST_F(CrestTest, CellsAreInPointsOnTheHalfSizeAssetsToo) {
    use("res/qHD");
    engine.director().setContentScaleFactor(0.5f);
    Crest* crest = Crest::create();
    ASSERT_NE(crest, nullptr);
    crest->setCrest(9);
    // With the scale factor at one half, the rectangle must still start at 260, 260 and measure
    // 130 by 130.
    EXPECT_EQ(crest->getTextureRect(), cell(2, 2));
    EXPECT_EQ(crest->getContentSize(), engine::Size(130, 130));
}

}  // namespace
