/*
 * Tests ordering, equality, printing and parsing of versions, mostly with tables of cases. A
 * rejected text is expected as {}, which equals 0.0.0.
 */
#include "foundation/semver.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SemVer, OrdersByMajorThenMinorThenPatch) {
    struct Case {
        SemVer lower, higher;
    };
    // {9, 9, 9} before {10, 0, 0} holds for numbers but not for text, where "1" sorts before "9".
    // {3, 1, 65535} before {3, 2, 0} shows that even the largest patch does not outweigh minor.
    const Case cases[] = {
        {{3, 1, 0}, {3, 1, 1}}, {{3, 1, 0}, {3, 2, 0}}, {{3, 1, 0}, {4, 0, 0}}, {{3, 0, 9}, {3, 1, 0}},
        {{2, 9, 9}, {3, 1, 0}}, {{9, 9, 9}, {10, 0, 0}}, {{3, 1, 65535}, {3, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower.to_string() + " < " + c.higher.to_string());
        EXPECT_TRUE(c.lower < c.higher);
        EXPECT_FALSE(c.higher < c.lower);
        EXPECT_FALSE(c.lower == c.higher);
    }
}

TEST(SemVer, EqualVersionsAreNotLess) {
    const SemVer a{3, 1, 0}, b{3, 1, 0};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    // The parentheses around the braced list keep the macro from splitting it at its commas.
    EXPECT_TRUE(SemVer{} == (SemVer{0, 0, 0}));
}

TEST(SemVer, ClientVersionIsThreeOneZero) { EXPECT_EQ(kClientProtocolVersion.to_string(), "3.1.0"); }

TEST(SemVer, ToStringWritesPlainDecimals) {
    EXPECT_EQ((SemVer{0, 0, 0}).to_string(), "0.0.0");
    EXPECT_EQ((SemVer{65535, 0, 12}).to_string(), "65535.0.12");
    EXPECT_EQ((SemVer{10, 200, 3}).to_string(), "10.200.3");
}

TEST(SemVer, FromStringReadsOnlyWholeThreePartVersions) {
    struct Case {
        const char* text;
        SemVer expected;
    };
    // Leading zeros are accepted, so "007.08.0009" is 7.8.9. The rows expecting {} have a missing
    // or extra part, a stray character, an empty number or one above 65535; the overlong last
    // number must be stopped while it is being read.
    const Case cases[] = {
        {"3.1.0", {3, 1, 0}},
        {"10.0.12", {10, 0, 12}},
        {"007.08.0009", {7, 8, 9}},
        {"65535.65535.65535", {65535, 65535, 65535}},
        {"3.1", {}},
        {"v3.1.0", {}},
        {"3.1.0 ", {}},
        {" 3.1.0", {}},
        {"", {}},
        {"3..0", {}},
        {"3.1.0.", {}},
        {"3.1.0.4", {}},
        {"3.-1.0", {}},
        {"3.1.x", {}},
        {"65536.0.0", {}},
        {"1.70000.2", {}},
        {"1.2.99999999999999999999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        EXPECT_TRUE(SemVer::from_string(c.text) == c.expected) << SemVer::from_string(c.text).to_string();
    }
}

}  // namespace
