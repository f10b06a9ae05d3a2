/*
 * Checks the client's own rules at their limits: selling, trophy ranks, duplicate XP, prices, the
 * coin collector, text length, the switched-on tests and the clock. Most tests walk a table of
 * inputs and expected results, with values on both sides of a boundary and at the ends of the
 * integer type. The clock is shared by the whole program, so tests that install one put the system
 * clock back at the end.
 */
#include "foundation/rules.hpp"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

// Sets just the two fields that the value and resource rules read.
Card cardAt(int tier, int level) {
    Card card;
    card.athlete.tier = static_cast<PlayerTier>(tier);
    card.level = static_cast<std::uint8_t>(level);
    return card;
}

TEST(SellCard, PaysCoinsByLevelAndTierOnlyForOwnedLevels) {
    struct Case {
        int tier, level, value;
        RewardType resource;
    };
    // Tier 5 at level 30 is 5 * 30 + 10 * 5 = 200. The value is worked out even for levels that
    // pay nothing: level 255 gives 1275 + 40 = 1315, and only the resource says NONE.
    const Case cases[] = {
        {5, 30, 200, RewardType::COINS}, {1, 1, 15, RewardType::COINS},   {3, 0, 30, RewardType::NONE},
        {2, 31, 175, RewardType::NONE},  {4, 255, 1315, RewardType::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier) + " level " + std::to_string(c.level));
        EXPECT_EQ(calculateSellValue(cardAt(c.tier, c.level)), c.value);
        EXPECT_EQ(getSellResource(cardAt(c.tier, c.level)), c.resource);
    }
}

TEST(TrophyProgress, RankAtEveryBoundary) {
    struct Case {
        int trophies;
        UserRank rank, next;
        const char* name;
    };
    // The counts come in pairs around a threshold, such as 39 and 40: the threshold itself already
    // belongs to the higher rank. At GOAT the next rank stays the same.
    const Case cases[] = {
        {std::numeric_limits<int>::min(), UserRank::ROOKIE, UserRank::SEMI_PRO, "ROOKIE"},
        {-5, UserRank::ROOKIE, UserRank::SEMI_PRO, "ROOKIE"},
        {0, UserRank::ROOKIE, UserRank::SEMI_PRO, "ROOKIE"},
        {39, UserRank::ROOKIE, UserRank::SEMI_PRO, "ROOKIE"},
        {40, UserRank::SEMI_PRO, UserRank::PRO, "SEMI-PRO"},
        {149, UserRank::SEMI_PRO, UserRank::PRO, "SEMI-PRO"},
        {150, UserRank::PRO, UserRank::ALL_PRO, "PRO"},
        {14999, UserRank::LEGEND, UserRank::HOF, "LEGEND"},
        {15000, UserRank::HOF, UserRank::GOAT, "HOF"},
        {29999, UserRank::HOF, UserRank::GOAT, "HOF"},
        {30000, UserRank::GOAT, UserRank::GOAT, "GOAT"},
        {30001, UserRank::GOAT, UserRank::GOAT, "GOAT"},
        {std::numeric_limits<int>::max(), UserRank::GOAT, UserRank::GOAT, "GOAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trophies);
        EXPECT_EQ(getTrophyProgressVal(c.trophies), c.rank);
        EXPECT_EQ(getNextTrophyProgressVal(c.trophies), c.next);
        EXPECT_EQ(getTrophyProgressName(c.trophies), c.name);
    }
}

TEST(DuplicateXP, BaseplusPerRankAndZeroOutsideTheTables) {
    EXPECT_EQ(kXPBoostsByPTier(PlayerTier{5}, UserRank::ROOKIE), 6000);
    // GOAT has rank value 10: 6000 + 2000 * 10 = 26000, and for tier 1 500 + 125 * 10 = 1750.
    EXPECT_EQ(kXPBoostsByPTier(PlayerTier{5}, UserRank::GOAT), 26000);
    EXPECT_EQ(kXPBoostsByPTier(PlayerTier{1}, UserRank::ROOKIE), 500);
    EXPECT_EQ(kXPBoostsByPTier(PlayerTier{1}, UserRank::GOAT), 1750);
    EXPECT_EQ(kXPBoostsByPTier(PlayerTier{3}, UserRank::PRO), 2500);

    // The first three pairs have a tier outside 1 to 5 with a usable rank, the last two a usable
    // tier with a rank past GOAT, so both checks are reached.
    for (const auto& [tier, rank] : {std::pair{0, 0}, {6, 3}, {255, 10}, {3, 11}, {3, 255}}) {
        // A new capture for each pair, so that an earlier error cannot satisfy a later check.
        LogCapture log;
        EXPECT_EQ(kXPBoostsByPTier(static_cast<PlayerTier>(tier), static_cast<UserRank>(rank)), 0) << tier << "/" << rank;
        EXPECT_NE(log.text().find("error"), std::string::npos);
    }
}

TEST(Prices, ByStartedSpanOfTimeLeft) {
    constexpr auto kLongest = std::numeric_limits<std::int64_t>::max();
    // The boundary second opens a new span: 179 / 180 + 1 = 1, 180 / 180 + 1 = 2. A day gives 480
    // + 1. Negative time counts as none left, and the longest time is capped before it is narrowed
    // to int.
    const std::pair<std::int64_t, int> speedups[] = {{0, 1},   {179, 1},  {180, 2},        {359, 2},
                                                     {86400, 481}, {-1, 1}, {std::numeric_limits<std::int64_t>::min(), 1},
                                                     {kLongest, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& [seconds, stacks] : speedups) EXPECT_EQ(cooldownSpeedupCost(seconds), stacks) << seconds;

    // Four hours are 14400 / 360 + 1 = 41 stacks.
    const std::pair<std::int64_t, int> openNow[] = {{0, 1},         {359, 1}, {360, 2},
                                                    {4 * 3600, 41}, {8 * 3600, 81}, {-7200, 1},
                                                    {kLongest, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& [seconds, stacks] : openNow)
        EXPECT_EQ(openCardPackSlotNowCost(seconds), (Rewards{{RewardType::STACKS, stacks}})) << seconds;
}

TEST(Giveaway, OneCoinPer144SecondsUpTo50) {
    // 7199 / 144 truncates to 49, and 7200 reaches the limit of 50 exactly. Negative times would
    // divide to negative coins, so they are clamped to 0.
    const std::pair<std::int64_t, int> cases[] = {
        {std::numeric_limits<std::int64_t>::min(), 0}, {-1000, 0}, {0, 0}, {143, 0}, {144, 1},
        {7199, 49}, {7200, 50}, {10000, 50}, {std::numeric_limits<std::int64_t>::max(), 50}};
    for (const auto& [seconds, coins] : cases) EXPECT_EQ(calculateGiveaway(seconds), coins) << seconds;
}

TEST(Utf8Length, CountsCharactersNotBytes) {
    // Continuation bytes are not counted, so two of them alone give 0, while the four-byte
    // character followed by a space and two letters gives 4. A zero byte counts as a character and
    // does not end the text.
    const std::pair<std::string, int> cases[] = {
        {"", 0}, {"abc", 3}, {"\xC3\xA9\xC3\xA8", 2}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x8F\x80 go", 4}, {"\x80\x80", 0},
        {std::string(1, '\0') + "a", 2}};
    for (const auto& [text, characters] : cases) EXPECT_EQ(strlen_utf8(text), characters) << text;
}

TEST(ABTest, OnlyTestsOneToThreeAreOn) {
    // Covers 0 to 255 for two different users, as the user must not matter.
    for (int test = 0; test <= 255; ++test) {
        const bool on = test >= 1 && test <= 3;
        EXPECT_EQ(getABTestStatus(static_cast<abTestTypes>(test), 0), on) << test;
        EXPECT_EQ(getABTestStatus(static_cast<abTestTypes>(test), 123456), on) << test;
    }
}

TEST(CurTime, FollowsTheEngineClock) {
    auto clock = std::make_shared<engine::ManualClock>(1'700'000'000.0);
    engine::Clock::install(clock);
    EXPECT_EQ(cur_time(), 1'700'000'000'000ULL);
    // That is 1123.999999 ms; rounding instead of truncating would give 1124.
    clock->advanceNanos(1'123'999'999);
    EXPECT_EQ(cur_time(), 1'700'000'001'123ULL) << "whole milliseconds, truncated";
    clock->setWallSeconds(-10.0);
    EXPECT_EQ(cur_time(), 0u) << "a clock before the epoch does not wrap";
    // Later tests would otherwise go on reading this stopped clock.
    engine::Clock::install(nullptr);
}

// A free function, because the source is a plain function pointer and cannot carry state.
std::uint64_t fixedMillis() { return 42'000; }

TEST(CurTime, PlainMillisecondSourceBecomesTheEngineClock) {
    setWallClockSource(&fixedMillis);
    EXPECT_EQ(cur_time(), 42'000u);
    // Read from the engine as well, to show that the source was installed there and not just kept
    // for cur_time.
    EXPECT_EQ(engine::Clock::wallMillis(), 42'000);
    setWallClockSource(nullptr);
    EXPECT_GT(cur_time(), 1'577'836'800'000ULL) << "the system clock again, after 2020";
}

TEST(UnusedRules, CooldownBuffAndCardLog) {
    EXPECT_EQ(cooldownFromLevel(0), 0);
    EXPECT_EQ(cooldownFromLevel(1), 150);
    // 300 * 30 - 150 = 8850; each level after the first adds 300.
    EXPECT_EQ(cooldownFromLevel(30), 8850);
    EXPECT_FLOAT_EQ(calculateBuff(0), 1.0f);
    EXPECT_FLOAT_EQ(calculateBuff(5), 1.5f);
    EXPECT_FALSE(cardXPMaxed(cardAt(5, 30)));

    Card card = cardAt(4, 12);
    card.athlete.firstName = "Arlo";
    card.athlete.lastName = "Brixley";
    // Above the largest signed 32-bit number, so a signed id would be logged as negative.
    card.cardId = 4000000000u;
    card.protoId = 17;
    card.xp = 900;
    LogCapture log;
    logCard(card);
    EXPECT_EQ(log.text(), "info Arlo Brixley: ID 4000000000 PROTO 17 TIER 4 LEVEL 12 XP 900\n");
}

}  // namespace
