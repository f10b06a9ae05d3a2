// The home screen fed the extreme values a hostile server can send: each is shown with a
// saturated result instead of overflowing (these run under UBSan in CI).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/widgets/loading_bar.hpp"
#include "foundation/util_text.hpp"
#include "shell/main_menu_test_support.hpp"

namespace {

using I32 = std::numeric_limits<std::int32_t>;
using I64 = std::numeric_limits<std::int64_t>;

using ServerValuesTest = HomeScreenTest;

TEST_F(ServerValuesTest, TrainingCountdownTakesAnySecondsLeft) {
    // The label and the bar are checked as soon as the data arrives, and leftAfterASecond is
    // checked after one tick. With 100 seconds in total and 40 left, the bar stands at 60.
    struct Case {
        std::uint16_t duration;
        std::int64_t secondsLeft;
        std::int64_t leftAfterASecond;
        float barPercent;
        const char* label;
    };
    // The extreme rows pair the shortest and longest durations with both ends of the 64-bit range.
    // A negative time left counts as complete and goes on falling until it reaches the lowest
    // value. The largest value is expected to stay as it is after a tick, and its label is that
    // many seconds written as hours, minutes and seconds.
    const Case cases[] = {
        {100, 40, 39, 60, "00:40"},
        {1, I64::min(), I64::min(), 100, "COMPLETE"},
        {1, I64::min() + 1, I64::min(), 100, "COMPLETE"},
        {65535, I64::min(), I64::min(), 100, "COMPLETE"},
        {1, I64::max(), I64::max(), 0, "2562047788015215:30:07"},
        {65535, I64::max(), I64::max(), 0, "2562047788015215:30:07"},
        {65535, -1, -2, 100, "COMPLETE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        HomeData data;
        data.trainingDuration = c.duration;
        data.trainingSecondsLeft = c.secondsLeft;
        deliverHome(data);
        auto* bar = dynamic_cast<engine::LoadingBar*>(home->trainingButton->getChildByTag(MainMenu::kTagTrainingBar));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.barPercent);
        EXPECT_EQ(textOf(home->trainingButton->getChildByTag(MainMenu::kTagTrainingLabel)), c.label);

        engine.advance(1.05);
        EXPECT_EQ(home->trainingSecondsLeft, c.leftAfterASecond);
    }
}

TEST_F(ServerValuesTest, PackSlotTimersTakeAnySecondsLeft) {
    struct Case {
        std::int64_t time;
        std::int64_t afterASecond;
        const char* price;
    };
    // The price is worked out from the time left and must stop at the largest 32-bit number. In
    // the last row 2 seconds become 1 after a tick, and that still costs 1.
    const Case cases[] = {
        {I64::max(), I64::max(), "2147483647"},
        {std::int64_t{1} << 62, std::int64_t{1} << 62, "2147483647"},
        {I64::min(), I64::min(), ""},  // ready: no countdown, nothing converted
        {2, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        HomeData data;
        data.slots = {{1, 0, 1, c.time, {UserRank::PRO, CardPackType::RARE, {}, {}}}};
        deliverHome(data);
        // Slightly more than a second, so that one tick has run before the time and price are
        // read.
        engine.advance(1.05);
        EXPECT_EQ(home->packSlots.at(0).time, c.afterASecond);
        EXPECT_EQ(textOf(home->packSlotNodes[0]->getChildByTag(MainMenu::kTagSlotOpenNowPrice)), c.price);
    }
}

TEST_F(ServerValuesTest, FreeCoinsCollectorTakesAnyBaseline) {
    struct Case {
        std::int64_t base;
        float coins;
    };
    // The lowest value and the one above it lie on either side of an overflow: 0 less the second
    // just fits in 64 bits, 0 less the first doesn't. Both must give a full collector, and a
    // baseline far in the future must give 0 and not a negative amount.
    for (const Case& c : {Case{I64::min(), 50}, Case{I64::min() + 1, 50}, Case{I64::max(), 0}, Case{-3600, 25}}) {
        SCOPED_TRACE(c.base);
        HomeData data;
        data.freeCoinsBase = c.base;
        deliverHome(data);
        EXPECT_EQ(home->freeCoinsAmount, c.coins);
    }
}

TEST_F(ServerValuesTest, GameBetReplySaturatesTheWallet) {
    struct Case {
        std::int32_t coins;
        std::int32_t amount;
        std::int32_t left;
    };
    // Left is coins less amount, held within 32 bits. The row with -1 reaches the lowest value
    // exactly, without being cut off, while 0 less the lowest value is one too large and stops at
    // the maximum.
    const Case cases[] = {
        {500, 50, 450},
        {I32::min(), 1, I32::min()},
        {I32::min(), I32::max(), I32::min()},
        {0, I32::min(), I32::max()},
        {I32::max(), -1, I32::max()},
        {-1, I32::max(), I32::min()},
        {I32::max(), I32::max(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " - " << c.amount);
        // The wallet is written directly before each reply because the reply brings just the bet;
        // the balance is worked out on this side.
        Global::rws[RewardType::COINS] = c.coins;
        torvinet::packet reply;
        std::int32_t gameId = 60;
        std::int32_t amount = c.amount;
        Serializer::gameBet(true, reply, gameId, amount);
        deliver(reply);
        EXPECT_EQ(Global::rws.at(RewardType::COINS), c.left);
    }
}

}  // namespace
