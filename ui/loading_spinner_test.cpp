/*
 * Moves the engine clock in known steps and reads the wheel's opacity and rotation after each.
 */
#include "ui/loading_spinner.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/widgets/sprite.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace {

using LoadingSpinnerTest = engine::test::WidgetTest;

TEST_F(LoadingSpinnerTest, WheelFadesInOverHalfASecondAndTurnsOncePerSecond) {
    LoadingSpinner* spinner = LoadingSpinner::create();
    ASSERT_NE(spinner, nullptr);
    ASSERT_EQ(spinner->getChildrenCount(), 1u);
    auto* wheel = dynamic_cast<engine::Sprite*>(spinner->getChildren()[0]);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getPictureName(), "loading_wheel.png");
    EXPECT_EQ(wheel->getOpacity(), 0);

    engine.runScene(spinner);
    // Half of the 0.5 second fade gives about 127 of 255, and a quarter of a turn gives 90
    // degrees.
    engine.advance(0.25);
    EXPECT_NEAR(wheel->getOpacity(), 127, 2);
    EXPECT_NEAR(std::fmod(wheel->getRotation(), 360.0f), 90, 1);
    // Now at 0.75 seconds: the fade is over and the wheel stands at 270.
    engine.advance(0.5);
    EXPECT_EQ(wheel->getOpacity(), 255);
    EXPECT_NEAR(std::fmod(wheel->getRotation(), 360.0f), 270, 1);
    // Two whole turns more, which fmod takes off again.
    engine.advance(2.0);
    EXPECT_NEAR(std::fmod(wheel->getRotation(), 360.0f), 270, 1) << "still turning after the first rounds";
    EXPECT_EQ(wheel->getNumberOfRunningActions(), 1u) << "only the endless turn is left";
}

}  // namespace
