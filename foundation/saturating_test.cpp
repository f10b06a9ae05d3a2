/*
 * Drives the saturating helpers with tables of inputs and expected results, many of them on or
 * next to the ends of the integer ranges. Integer and float conversions come first, then negation,
 * subtraction and addition. When a table row fails, the streamed operands tell which one it was.
 */
#include "foundation/saturating.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using I32 = std::numeric_limits<std::int32_t>;
using I64 = std::numeric_limits<std::int64_t>;

TEST(Saturating, NarrowingClampsToTheTargetRange) {
    struct Case {
        std::int64_t value;
        std::int32_t expected;
    };
    // The rows one past each end, 2147483648 and -2147483649, are the nearest that must clamp; the
    // two ends themselves must pass through unchanged.
    for (const Case& c : {Case{0, 0}, Case{-7, -7}, Case{I32::max(), I32::max()}, Case{I32::min(), I32::min()},
                          Case{std::int64_t{I32::max()} + 1, I32::max()}, Case{std::int64_t{I32::min()} - 1, I32::min()},
                          Case{I64::max(), I32::max()}, Case{I64::min(), I32::min()}})
        EXPECT_EQ(saturate<std::int32_t>(c.value), c.expected) << c.value;
    // With mixed signedness, -1 must compare as less than 0 and not turn into a huge unsigned
    // value that clamps to 65535.
    EXPECT_EQ(saturate<std::uint16_t>(-1), 0);
    EXPECT_EQ(saturate<std::int64_t>(std::numeric_limits<std::uint64_t>::max()), I64::max());
}

TEST(Saturating, FloatsTruncateTowardZeroWithinTheRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        std::int64_t as64;
        std::int32_t as32;
    };
    const Case cases[] = {
        {0.0f, 0, 0},
        {-0.9f, 0, 0},
        {5399.9f, 5399, 5399},
        {-5399.9f, -5399, -5399},
        {kNaN, 0, 0},
        {-kNaN, 0, 0},
        {kInf, I64::max(), I32::max()},
        {-kInf, I64::min(), I32::min()},
        // The float nearest each largest integer is one above it.
        {static_cast<float>(I64::max()), I64::max(), I32::max()},
        {static_cast<float>(I32::max()), 2147483648, I32::max()},
        {static_cast<float>(I64::min()), I64::min(), I32::min()},
        {static_cast<float>(I32::min()), I32::min(), I32::min()},
        {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
        {3.0e38f, I64::max(), I32::max()},
        {-3.0e38f, I64::min(), I32::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncateSaturated<std::int64_t>(c.value), c.as64) << c.value;
        EXPECT_EQ(truncateSaturated<std::int32_t>(c.value), c.as32) << c.value;
    }
    EXPECT_EQ(truncateSaturated<std::int32_t>(2147483647.9), I32::max()) << "a double holds the bound itself";
    // -2147483648.9 lies below the lower bound, so it clamps; -2147483647.9 in the next check lies
    // above it and is truncated by the cast.
    EXPECT_EQ(truncateSaturated<std::int32_t>(-2147483648.9), I32::min());
    EXPECT_EQ(truncateSaturated<std::int32_t>(-2147483647.9), -2147483647);
    // For an unsigned target the lower bound is 0, so a negative input stops there before the
    // cast.
    EXPECT_EQ(truncateSaturated<std::uint32_t>(-1.5), 0u);
}

TEST(Saturating, NegationAndSubtractionStopAtTheBounds) {
    EXPECT_EQ(saturatingNegate(I32::min()), I32::max());
    EXPECT_EQ(saturatingNegate(I32::max()), -I32::max());
    EXPECT_EQ(saturatingNegate(std::int32_t{-5}), 5);
    struct Case {
        std::int64_t a, b, expected;
    };
    // -1 minus the minimum is exactly the maximum, and -1 minus the maximum exactly the minimum,
    // so neither overflows. Moving the first operand by one, to 0 or -2, does overflow, and the
    // sign of the second operand picks the bound.
    for (const Case& c : {Case{0, I64::min(), I64::max()}, Case{-1, I64::min(), I64::max()}, Case{-2, I64::max(), I64::min()},
                          Case{I64::max(), -1, I64::max()}, Case{I64::min(), 1, I64::min()}, Case{10, 3, 7},
                          Case{I64::min(), I64::min(), 0}, Case{-1, I64::max(), I64::min()}})
        EXPECT_EQ(saturatingSubtract(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(Saturating, AdditionStopsAtTheBounds) {
    struct Case {
        std::int64_t a, b, expected;
    };
    // Operands of opposite sign cannot overflow: the maximum plus the minimum is -1. An overflow
    // needs two operands of the same sign, so looking at b alone is enough to choose the bound.
    for (const Case& c : {Case{1, I64::max(), I64::max()}, Case{I64::max(), I64::max(), I64::max()},
                          Case{-1, I64::min(), I64::min()}, Case{I64::min(), I64::min(), I64::min()},
                          Case{I64::max(), I64::min(), -1}, Case{1'700'000'000, 90, 1'700'000'090}, Case{-3, 3, 0}})
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    EXPECT_EQ(saturatingAdd(I32::max(), std::int32_t{1}), I32::max());
    EXPECT_EQ(saturatingAdd(I32::min(), std::int32_t{-1}), I32::min());
}

}  // namespace
