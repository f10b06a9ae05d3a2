/*
 * Checks the ordering, percentage and price rules directly on hand-made records, with no screen or
 * server involved. Small helpers build the cards and reduce a sorted deck to its ids, so that an
 * ordering test compares one short list. The percentage and price tests run through ordinary
 * values and the edges, such as a zero duration or a gain without a price.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/training_rules.hpp"

namespace {

Card card(std::uint32_t id, std::uint8_t level, std::uint8_t tier, std::string team, std::string last = "Lee",
          std::int64_t coolDown = 0) {
    Card c;
    c.cardId = id;
    c.level = level;
    c.athlete.tier = PlayerTier{tier};
    c.teamAbbreviation = std::move(team);
    c.athlete.lastName = std::move(last);
    c.coolDown = coolDown;
    return c;
}

std::vector<std::uint32_t> ids(const std::vector<Card>& deck) {
    std::vector<std::uint32_t> out;
    for (const Card& c : deck) out.push_back(c.cardId);
    return out;
}

// Card 2 comes last despite its tier of 5, since its level puts it in a lower star group; cards 9,
// 7 and 8 differ in cool-down alone, ascending from -5 to 300.
TEST(TrainingRules, TheDeckGoesByStarGroupTierTeamLevelNameAndCoolDown) {
    std::vector<Card> deck{
        card(1, 6, 1, "AA"),          card(2, 5, 5, "AA"),        card(3, 6, 2, "AA"),
        card(4, 6, 2, "ZZ"),          card(5, 7, 2, "ZZ"),        card(6, 7, 2, "\xC3\x89Q"),
        card(7, 7, 2, "ZZ", "Adams"), card(8, 7, 2, "ZZ", "Adams", 300), card(9, 7, 2, "ZZ", "Adams", -5),
    };
    training_rules::sortDeck(deck);
    // A byte above 0x7F is greater than any ASCII letter, so that team comes first.
    EXPECT_EQ(ids(deck), (std::vector<std::uint32_t>{6, 9, 7, 8, 5, 4, 3, 1, 2}));
}

TEST(TrainingRules, SlotsShowUnlockedFirstThenByGainThenById) {
    TrainingSlotMap slots;
    // Slot 1 gains just 10 but is locked, so it must follow slot 3 with its gain of 25.
    for (const TrainingSlot& s : {TrainingSlot{3, 0, 0, 25, 0, 0}, TrainingSlot{1, 0, 0, 10, 0, 1},
                                  TrainingSlot{2, 0, 0, 10, 0, 0}, TrainingSlot{7, 0, 0, 10, 0, 0},
                                  TrainingSlot{5, 0, 0, 60, 0, 1}})
        slots[s.slotId] = s;
    std::vector<std::int32_t> order;
    for (const TrainingSlot& s : training_rules::slotsInDisplayOrder(slots)) order.push_back(s.slotId);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 7, 3, 1, 5}));
}

TEST(TrainingRules, TheBarShowsTheShareDoneAndAFullBarWithoutDuration) {
    struct Case {
        std::uint16_t duration;
        std::int64_t left;
        float percent;
    };
    // The largest duration with one second left gives 65534 * 100 / 65535, which must stay short
    // of a full bar.
    for (const Case& c : {Case{600, 600, 0}, Case{600, 150, 75}, Case{600, 0, 100}, Case{600, 900, 0},
                          Case{600, -30, 100}, Case{0, 0, 100}, Case{0, 40, 100}, Case{65535, 1, 99.998474f}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.left);
        EXPECT_FLOAT_EQ(training_rules::percentDone(c.duration, c.left), c.percent);
    }
}

TEST(TrainingRules, OnlyKnownGainsHaveAnUnlockPrice) {
    EXPECT_EQ(training_rules::unlockPrice(10), 300);
    EXPECT_EQ(training_rules::unlockPrice(25), 1000);
    EXPECT_EQ(training_rules::unlockPrice(60), 2000);
    EXPECT_EQ(training_rules::unlockPrice(0), std::nullopt);
    EXPECT_EQ(training_rules::unlockPrice(11), std::nullopt);
}

}  // namespace
