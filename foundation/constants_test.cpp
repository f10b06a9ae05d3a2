/*
 * Checks the constant tables and the guarded lookups that read them. The table tests pin shapes,
 * order, chosen values and absent keys, reading with at(), contains() and plain indexes. The
 * lookup tests run under a log capture, since a hit must stay silent while a miss must both return
 * the fallback and log an error that names the calling file.
 */
#include <functional>

#include <gtest/gtest.h>

#include "foundation/colours.hpp"
#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

TEST(RankTables, HoldEveryRank) {
    // Pointers, because a braced list of the tables themselves would copy each map.
    for (const auto* table : {&kTrophyThresholds, &kTrophiesWon, &kTrophiesLost, &kCoinsWon}) {
        ASSERT_EQ(table->size(), kRankCount);
        // A map iterates in key order, so eleven distinct keys that begin at 0 and end at 10 leave
        // no rank out.
        EXPECT_EQ(table->begin()->first, UserRank::ROOKIE);
        EXPECT_EQ(table->rbegin()->first, UserRank::GOAT);
    }
    EXPECT_EQ(kBuyInAmount.size(), kRankCount);
    EXPECT_TRUE(kDoubleDownBet.empty());
}

TEST(RankTables, ThresholdsRiseAndLostGamesNeverAddTrophies) {
    // Starting at 0 also requires the first threshold to be positive.
    std::int32_t previous = 0;
    for (const auto& [rank, threshold] : kTrophyThresholds) {
        EXPECT_GT(threshold, previous) << static_cast<int>(rank);
        previous = threshold;
    }
    EXPECT_EQ(kTrophyThresholds.at(UserRank::HOF) + 1, kTrophyThresholds.at(UserRank::GOAT));
    for (const auto& [rank, lost] : kTrophiesLost) EXPECT_LT(lost, 0) << static_cast<int>(rank);
    EXPECT_EQ(kTrophiesLost.at(UserRank::ROOKIE), -1);
    EXPECT_EQ(kTrophiesLost.at(UserRank::GOAT), -60);
}

TEST(RankTables, BuyInsAreCoinsOnly) {
    for (const auto& [rank, price] : kBuyInAmount) {
        ASSERT_EQ(price.size(), 1u) << static_cast<int>(rank);
        EXPECT_EQ(price.begin()->first, RewardType::COINS);
    }
    EXPECT_EQ(kBuyInAmount.at(UserRank::ROOKIE), (Rewards{{RewardType::COINS, 10}}));
    EXPECT_EQ(kBuyInAmount.at(UserRank::GOAT), (Rewards{{RewardType::COINS, 10000}}));
}

TEST(EconomyTables, PackUnlockTimesInHours) {
    const std::pair<CardPackType, std::int64_t> hours[] = {
        {CardPackType::COMMON, 3}, {CardPackType::UNCOMMON, 6}, {CardPackType::RARE, 9}, {CardPackType{4}, 9}};
    // at() throws on a missing key and so fails the test; 32400 / 3600 gives the 9 hours of RARE
    // and type 4.
    for (const auto& [type, expected] : hours) EXPECT_EQ(kCardPackUnlockSeconds.at(type) / 3600, expected);
    for (auto absent : {CardPackType{3}, CardPackType::EPIC, CardPackType::LEGENDARY})
        EXPECT_FALSE(kCardPackUnlockSeconds.contains(absent));
    for (auto absent : {CardPackType{3}, CardPackType{4}}) EXPECT_FALSE(kCardPackPrices.contains(absent));
    for (const auto& [type, price] : kCardPackPrices) EXPECT_EQ(price.size(), 1u);
}

TEST(EconomyTables, BundlePricesAndAbsentAmounts) {
    // 500 lies between the bundles of 100 and 1000; no price is interpolated.
    EXPECT_FALSE(kCoinBundleStacks.contains(500));
    EXPECT_EQ(kTicketBundleStacks.at(25), 1000);
    EXPECT_EQ(kTrainingXPCosts.at(60), 2000);
    EXPECT_EQ(kPositionCardsNeeded.at(PlayerPosition::NONE), 0);
    for (auto absent : {PowerupType::SLOWMO, PowerupType::BOOST, PowerupType::FIVE_ENERGY, PowerupType::NONE})
        EXPECT_FALSE(kPowerupEnergyCost.contains(absent));
}

TEST(EconomyTables, CardLevelTablesHaveTheirShape) {
    // The index is written as level + 1, as readers form it. Levels 5 and 6 are the two sides of
    // the step from 20 to 100, and level 29 reads the last entry, 30.
    EXPECT_EQ(kCardLevelUpCoins[1 + 1], 20);
    EXPECT_EQ(kCardLevelUpCoins[5 + 1], 20);
    EXPECT_EQ(kCardLevelUpCoins[6 + 1], 100);
    EXPECT_EQ(kCardLevelUpCoins[29 + 1], 25000);
    // Strictly rising, so that no two levels start at the same XP.
    for (std::size_t i = 1; i < kCardXPLevels.size(); ++i) EXPECT_GT(kCardXPLevels[i], kCardXPLevels[i - 1]);
    EXPECT_EQ(kCardXPLevels.front(), 0);
    EXPECT_EQ(kCardXPLevels.back(), 265000);
}

TEST(NameTables, OnlyTheLastSlotLabelHasASlash) {
    // One comparison covers both halves of the rule: a slash is required at index 4 and forbidden
    // at 0 to 3.
    for (std::size_t i = 0; i < kLineupSlotLabels.size(); ++i)
        EXPECT_EQ(kLineupSlotLabels[i].find('/') != std::string::npos, i == 4) << i;
    EXPECT_EQ(kLineupSlotLabels[4], "FORWARD/CENTER");
    EXPECT_EQ(kRankNames[1], "SEMI-PRO");
    EXPECT_EQ(kRankNames[10], "GOAT");
    EXPECT_EQ(kCardTierNames.size(), 7u);
    EXPECT_EQ(kCardTierNames.at(CardTier::RUBY), "ruby");
    EXPECT_EQ(kRewardTypeNames.at(RewardType::TICKETS), "tickets");
    EXPECT_EQ(kSportNames.at(Sport::NFL), "nfl");
    EXPECT_EQ(kPositionAbbrevs.at(PlayerPosition::NONE), "");
    EXPECT_EQ(kPositionNames.at(PlayerPosition::CENTER), "CENTER");
    EXPECT_FALSE(kRewardTypeNames.contains(RewardType::NONE));
    EXPECT_FALSE(kSportNames.contains(Sport{0}));
}

TEST(SharedColours, MatchTheirComponents) {
    EXPECT_EQ(kColourRed, (Colour{234, 44, 4}));
    EXPECT_EQ(kColourGrey, (Colour{130, 130, 130}));
    EXPECT_EQ(kColourYellow, (Colour{255, 228, 0}));
}

TEST(TableLookup, ReturnsPresentEntriesWithoutLogging) {
    LogCapture log;
    // The array overload turns the enumerator into its number: GOAT is 10, the last index of 11
    // names.
    EXPECT_EQ(lookup(kRankNames, UserRank::GOAT), "GOAT");
    EXPECT_EQ(lookup(kCardPackColours, 0), "RED");
    EXPECT_EQ(lookup(kSportNames, Sport::MLB), "mlb");
    EXPECT_EQ(lookup(kCoinBundleStacks, 1000), 120);
    EXPECT_EQ(lookup(kCardPackPrices, CardPackType::COMMON), (Rewards{{RewardType::COINS, 2000}}));
    EXPECT_EQ(log.text(), "");
}

TEST(TableLookup, MissingKeysAndIndexesGiveTheFallbackAndLogAnError) {
    struct Case {
        const char* name;
        // Each call sits in a function so that it runs later, under its own log capture, and not
        // while the list is built.
        std::function<bool()> givesFallback;
    };
    // Covers both overloads. UserRank{11} is the first index past the eleven names, -1 is refused
    // before the cast to unsigned, and the stated fallback of -1 in the last case can be told from
    // the 0 stored for PlayerPosition::NONE.
    const Case cases[] = {
        {"rank name past the end", [] { return lookup(kRankNames, UserRank{11}).empty(); }},
        {"rank name at 255", [] { return lookup(kRankNames, UserRank{255}).empty(); }},
        {"pack colour of epic", [] { return lookup(kCardPackColours, CardPackType::EPIC).empty(); }},
        {"negative index", [] { return lookup(kLineupSlotLabels, -1).empty(); }},
        {"level-up price past the end", [] { return lookup(kCardLevelUpCoins, 31) == 0; }},
        {"sport 0", [] { return lookup(kSportNames, Sport{0}).empty(); }},
        {"reward type 0", [] { return lookup(kRewardTypeNames, RewardType::NONE).empty(); }},
        {"pack price of type 4", [] { return lookup(kCardPackPrices, CardPackType{4}).empty(); }},
        {"weapon cost of slowmo", [] { return lookup(kPowerupEnergyCost, PowerupType::SLOWMO) == 0; }},
        {"double-down bet", [] { return lookup(kDoubleDownBet, UserRank::PRO).empty(); }},
        {"coin bundle of 500", [] { return lookup(kCoinBundleStacks, 500) == 0; }},
        {"stated default", [] { return lookup(kPositionCardsNeeded, PlayerPosition{9}, -1) == -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an earlier case's error from satisfying the checks
        // below.
        LogCapture log;
        EXPECT_TRUE(c.givesFallback());
        EXPECT_NE(log.text().find("error No table entry for"), std::string::npos) << log.text();
        // The default arguments __builtin_FILE and __builtin_LINE are evaluated where lookup is
        // called, hence this file's name and not the header's.
        EXPECT_NE(log.text().find("constants_test.cpp"), std::string::npos) << "names the caller";
    }
}

}  // namespace
