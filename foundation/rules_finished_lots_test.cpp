/*
 * Checks the figures derived from a multiplier and the row orders built on them. The lot helper
 * builds one athlete's row, and the order helper sorts a copy and joins the last names into one
 * string, so an expected order reads as a sentence. Most order cases make the earlier keys tie on
 * purpose, so that the next key has to decide.
 */
#include "foundation/rules_finished_lots.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

LotQuick lot(std::string last, float points, float multiplier, int tier = 1, std::int32_t slot = 0, std::string first = "A") {
    LotQuick result;
    result.lastName = std::move(last);
    result.firstName = std::move(first);
    result.tier = static_cast<PlayerTier>(tier);
    result.points = points;
    result.factor = multiplier;
    result.lotNumber = slot;
    return result;
}

// A template so that the same helper reaches both overloads, by order or by game style. The lots
// come by value, which lets a test sort one list several ways.
template <class Order>
std::string order(std::vector<LotQuick> lots, Order style) {
    sortFinishedLots(lots, style);
    std::string names;
    // The default first name A is left out, so only a lot given another one shows it: Abe and
    // AbeB.
    for (const auto& each : lots) names += each.lastName + (each.firstName == "A" ? "" : each.firstName) + " ";
    return names;
}

TEST(FinishedLots, DerivedValuesFollowTheMultiplier) {
    struct Case {
        float points, multiplier;
        int level, stars;
        float boosted;
    };
    const Case cases[] = {
        {12.0f, 1.0f, 0, 0, 12.0f},  {12.0f, 1.5f, 5, 1, 18.0f}, {12.0f, 1.6f, 6, 2, 19.0f},
        {10.0f, 4.0f, 30, 6, 40.0f}, {-3.0f, 1.5f, 5, 1, -5.0f},  // -4.5 rounds away from zero
        {0.5f, 1.1f, 1, 1, 1.0f},    // 0.55 rounds up
    };
    for (const auto& c : cases) {
        // The level and stars depend on the multiplier alone; 1.6 gives level 6, the first level
        // of the second star group.
        const LotQuick each = lot("X", c.points, c.multiplier);
        EXPECT_EQ(finishedCardLevel(each), c.level) << c.multiplier;
        EXPECT_EQ(finishedCardStars(each), c.stars) << c.multiplier;
        EXPECT_EQ(boostedPoints(each), c.boosted) << c.points << " x " << c.multiplier;
    }
}

TEST(FinishedLots, HostileMultipliersSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        float multiplier;
        int level;
    };
    // The largest float times 10 is infinity, which saturates to kMax before 10 is taken off. At
    // the other end the tenths are already kMin and the subtraction must stay there. NaN becomes 0
    // tenths, hence -10.
    const Case cases[] = {
        {std::numeric_limits<float>::max(), kMax - 10},
        {std::numeric_limits<float>::infinity(), kMax - 10},
        {-std::numeric_limits<float>::max(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), -10},
    };
    for (const auto& c : cases) {
        // Points this large also push the boosted product past float's range for the huge
        // multipliers.
        const LotQuick each = lot("X", 1e30f, c.multiplier);
        EXPECT_EQ(finishedCardLevel(each), c.level) << c.multiplier;
        // The formula can leave out the level 0 branch because none of these cases has that level.
        EXPECT_EQ(finishedCardStars(each), static_cast<int>((static_cast<long long>(c.level) - 1) / 5 + 1));
        EXPECT_FALSE(std::isnan(boostedPoints(each)));
    }
}

TEST(FinishedLots, LiveContestsRankByValueThenCardsThenNames) {
    const std::vector<LotQuick> lots = {
        lot("Low", 1, 1.0f),         lot("High", 10, 1.0f),
        lot("Plain", 6, 1.0f, 3),    lot("Carded", 4, 1.5f, 1),  // both 6: the card first
        lot("Zed", 2, 1.0f, 2),      lot("Abe", 2, 1.0f, 2),     // same value and tier: by last name
        lot("Abe", 2, 1.0f, 2, 0, "B"),
        lot("TierUp", 2, 1.0f, 4),
    };
    // Carded is worth 4 * 1.5 = 6, the same as Plain, and wins in spite of its lower tier. Among
    // the lots worth 2, tier 4 comes first, then last name, then first name.
    EXPECT_EQ(order(lots, GAME_STYLE_EXHIBITION), "High Carded Plain TierUp Abe AbeB Zed Low ");
    EXPECT_EQ(order(lots, GAME_STYLE_FRIENDLY), order(lots, GAME_STYLE_EXHIBITION));
}

TEST(FinishedLots, CardedTiesRankByStarsTierLevelThenName) {
    // Every lot is worth 7.5: stars, then tier, then level, then the name decide.
    const std::vector<LotQuick> lots = {
        lot("LevelThree", 6, 1.25f, 1), lot("LevelFive", 5, 1.5f, 1), lot("TierFive", 5, 1.5f, 5),
        lot("TwoStars", 3.75f, 2.0f, 1), lot("Adams", 5, 1.5f, 1),
    };
    EXPECT_EQ(order(lots, GAME_STYLE_EXHIBITION), "TwoStars TierFive Adams LevelFive LevelThree ");
}

TEST(FinishedLots, NaNValuesRankLastAndKeepTheOrderSound) {
    std::vector<LotQuick> lots;
    // Multiples of three are NaN, 39 among them, so 38 is the highest real value.
    for (int i = 0; i < 40; ++i) lots.push_back(lot("L" + std::to_string(i), i % 3 ? float(i) : std::nanf(""), 1.0f));
    sortFinishedLots(lots, GAME_STYLE_EXHIBITION);
    EXPECT_EQ(lots.front().lastName, "L38");
    EXPECT_TRUE(std::isnan(lots.back().points));
}

TEST(FinishedLots, CardOrderIgnoresPointsAndPutsCardsFirst) {
    const std::vector<LotQuick> lots = {
        lot("PlainLow", 99, 1.0f, 2),  lot("PlainHigh", 0, 1.0f, 5), lot("OneStar", 0, 1.2f, 1),
        lot("TwoStars", 0, 1.6f, 1),   lot("OneStarTier4", 0, 1.1f, 4), lot("OneStarLevel5", 0, 1.5f, 1),
        lot("PlainLow", 1, 1.0f, 2, 0, "B"),
    };
    EXPECT_EQ(order(lots, FinishedLotOrder::CARD),
              "TwoStars OneStarTier4 OneStarLevel5 OneStar PlainHigh PlainLow PlainLowB ");
    // Nine characters take in the space after the name, so PlainLowB would not match.
    EXPECT_EQ(order(lots, FinishedLotOrder::RANKING).substr(0, 9), "PlainLow ") << "ranking puts value first";
    // The lots share slot 0, so both calls must leave the input order as it was.
    EXPECT_EQ(order(lots, FinishedLotOrder::LINEUP), order(lots, GAME_STYLE_HEAD_TO_HEAD));
}

TEST(FinishedLots, HeadToHeadGamesPairBySlot) {
    const std::vector<LotQuick> lots = {lot("C", 99, 1.0f, 1, 3), lot("A", 0, 1.0f, 1, 1), lot("B", 5, 2.0f, 1, 2)};
    EXPECT_EQ(order(lots, GAME_STYLE_HEAD_TO_HEAD), "A B C ");
    EXPECT_EQ(order(lots, GAME_STYLE_TOURNAMENT), "A B C ");
}

}  // namespace
