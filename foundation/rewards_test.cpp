/*
 * Pins down how bundles compare, add and subtract, using two currencies so that shared and absent
 * types can be told apart. Comparison runs from a table whose case names show up in failures; the
 * other tests check whole bundles or single amounts after an operation.
 */
#include "foundation/rewards.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr auto kCoins = RewardType::COINS;
constexpr auto kStacks = RewardType::STACKS;

TEST(Rewards, LessThanIsTrueWhenASharedTypeFallsShort) {
    struct Case {
        const char* name;
        Rewards left, right;
        bool less;
    };
    // One shortfall is enough, whatever order the map iterates in. "stacks short" and "coins
    // short" are the same two bundles swapped, and both are true, so the operator cannot serve for
    // sorting.
    const Case cases[] = {
        {"smaller", {{kCoins, 100}}, {{kCoins, 150}}, true},
        {"equal", {{kCoins, 150}}, {{kCoins, 150}}, false},
        {"larger", {{kCoins, 200}}, {{kCoins, 150}}, false},
        {"stacks short", {{kCoins, 100}, {kStacks, 5}}, {{kCoins, 50}, {kStacks, 10}}, true},
        {"coins short", {{kCoins, 50}, {kStacks, 10}}, {{kCoins, 100}, {kStacks, 5}}, true},
        {"no shared type", {{kCoins, 100}}, {{kStacks, 10}}, false},
        {"empty left", {}, {{kCoins, 1}}, false},
        {"empty right", {{kCoins, 1}}, {}, false},
        {"zero entry counts", {{kCoins, 0}}, {{kCoins, 1}}, true},
        {"negative wallet", {{kCoins, -3}}, {{kCoins, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left < c.right, c.less);
    }
}

TEST(Rewards, AddingAndSubtractingCreateMissingTypesAtZero) {
    Rewards sum{{kCoins, 10}};
    sum += Rewards{{kCoins, 5}, {kStacks, 2}};
    EXPECT_EQ(sum, (Rewards{{kCoins, 15}, {kStacks, 2}}));

    Rewards difference{{kCoins, 10}};
    difference -= Rewards{{kStacks, 3}};
    EXPECT_EQ(difference, (Rewards{{kCoins, 10}, {kStacks, -3}}));

    // Subtraction does not stop at zero: 100 - 150 leaves -50, and the unlisted stacks stay at 7.
    Rewards payment{{kCoins, 100}, {kStacks, 7}};
    payment -= Rewards{{kCoins, 150}};
    EXPECT_EQ(payment, (Rewards{{kCoins, -50}, {kStacks, 7}}));
}

TEST(Rewards, AddingABundleToItselfDoublesIt) {
    Rewards bundle{{kCoins, 4}, {kStacks, 1}};
    // Here the map being iterated is also the one written to, which works because each type
    // already exists and nothing is inserted.
    bundle += bundle;
    EXPECT_EQ(bundle, (Rewards{{kCoins, 8}, {kStacks, 2}}));
}

TEST(Rewards, FirstListedPairWinsOnConstruction) {
    const Rewards bundle{{kCoins, 5}, {kCoins, 9}};
    EXPECT_EQ(bundle.size(), 1u);
    EXPECT_EQ(bundle.at(kCoins), 5);
}

TEST(Rewards, ArithmeticSaturatesInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    Rewards wallet{{kCoins, kMax - 1}};
    wallet += Rewards{{kCoins, 10}};
    EXPECT_EQ(wallet.at(kCoins), kMax);

    Rewards debt{{kCoins, kMin + 1}};
    debt -= Rewards{{kCoins, 10}};
    EXPECT_EQ(debt.at(kCoins), kMin);

    // 0 - kMin is 2147483648, one more than kMax, so the amount has to be widened before its sign
    // is flipped.
    Rewards negated{{kCoins, 0}};
    negated -= Rewards{{kCoins, kMin}};
    EXPECT_EQ(negated.at(kCoins), kMax);
}

}  // namespace
