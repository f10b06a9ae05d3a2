/*
 * Tests the two widgets that show part of a picture: the range their percentage is held to, and
 * which part gets drawn. The drawing tests share quartersDrawn(), which renders a 400 x 100 red
 * fill and reports four samples from left to right, so each expected result is a row of four
 * flags. Every case builds a new widget, which keeps settings from carrying over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/widgets/loading_bar.hpp"
#include "engine/widgets/progress_timer.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;

TEST_F(WidgetTest, BarsAndTimersClampTheirFillToAPercentage) {
    LoadingBar* bar = LoadingBar::create("deck_playerbase_xp_bar.png", 25);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 25);
    EXPECT_EQ(bar->getContentSize(), Size(260, 24));
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("loading_wheel.png"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(120, 120));
    // NaN needs a rule of its own, since std::clamp would hand it back unchanged; both widgets
    // must turn it into 0. Infinity is clamped to 100 like any other large value.
    const std::vector<std::pair<float, float>> cases{
        {-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {250, 100}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 100},
    };
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        bar->setPercent(given);
        timer->setPercentage(given);
        EXPECT_EQ(bar->getPercent(), kept);
        EXPECT_EQ(timer->getPercentage(), kept);
    }
    bar->setPercent(37.5f);
    EXPECT_EQ(bar->getDumpDetail(), "deck_playerbase_xp_bar.png 37.5%");
    // A picture that cannot be found, or a null sprite, must give a null result and not an empty
    // widget.
    EXPECT_EQ(LoadingBar::create("no_such_bar.png"), nullptr);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// Whether the four quarter points along the middle of a 400 x 100 fill at (100, 100) are drawn.
std::vector<bool> quartersDrawn(Node& fill) {
    // With the anchor at the bottom-left corner the fill covers x 100 to 500 and y 100 to 200,
    // whatever anchor the widget had before.
    fill.setAnchorPoint(Vec2(0, 0));
    fill.setPosition(100, 100);
    const Image image = test::renderTree(fill);
    std::vector<bool> drawn;
    // Each sample sits in the middle of its quarter, 50 units from the nearest cut at 25, 50 or 75
    // percent, so edge rounding cannot change the answer.
    for (float x : {150.0f, 250.0f, 350.0f, 450.0f}) drawn.push_back(test::colourAt(image, x, 150) == test::kRed);
    return drawn;
}

TEST_F(WidgetTest, LoadingBarDrawsItsFillFromTheChosenEnd) {
    test::solidTexture("test/bar", 400, 100, test::kRed);
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        std::vector<bool> drawn;
    };
    // For example, 75 percent from the right covers 300 of the 400 units, x 200 to 500, so just
    // the sample at 150 misses it.
    const std::vector<Case> cases{
        {0, LoadingBar::Direction::Left, {false, false, false, false}},
        {50, LoadingBar::Direction::Left, {true, true, false, false}},
        {50, LoadingBar::Direction::Right, {false, false, true, true}},
        {75, LoadingBar::Direction::Right, {false, true, true, true}},
        {100, LoadingBar::Direction::Left, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        LoadingBar* bar = LoadingBar::create("test/bar", c.percent);
        bar->setDirection(c.direction);
        EXPECT_EQ(quartersDrawn(*bar), c.drawn);
    }
}

TEST_F(WidgetTest, ProgressTimerShowsItsShareOfThePicture) {
    TexturePtr red = test::solidTexture("test/timer", 400, 100, test::kRed);
    struct Case {
        std::string name;
        ProgressTimer::Type type;
        float percent;
        Vec2 midpoint;
        std::vector<bool> drawn;
    };
    // The midpoint is the place a bar grows from: 50 percent around 0.5 covers x 200 to 400, the
    // two middle samples, while 25 percent from 1 covers x 400 to 500, the last one.
    const std::vector<Case> cases{
        {"bar from the left", ProgressTimer::Type::Bar, 50, {0, 0.5f}, {true, true, false, false}},
        {"bar from the right", ProgressTimer::Type::Bar, 25, {1, 0.5f}, {false, false, false, true}},
        {"bar from the middle", ProgressTimer::Type::Bar, 50, {0.5f, 0.5f}, {false, true, true, false}},
        // Clockwise from twelve o'clock: half a turn covers the right half.
        {"radial half", ProgressTimer::Type::Radial, 50, {0.5f, 0.5f}, {false, false, true, true}},
        {"radial empty", ProgressTimer::Type::Radial, 0, {0.5f, 0.5f}, {false, false, false, false}},
        {"radial full", ProgressTimer::Type::Radial, 100, {0.5f, 0.5f}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(red));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        // The bar cases expect a cut along x, the axis on which the samples lie.
        timer->setBarChangeRate(Vec2(1, 0));
        timer->setPercentage(c.percent);
        EXPECT_EQ(quartersDrawn(*timer), c.drawn);
    }
}

}  // namespace
}  // namespace engine
