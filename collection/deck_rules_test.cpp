/*
 * Checks the deck rules with hand-made cards and catalog entries, without any screen or server.
 * Small builders fill in just the fields a rule reads, and most tests run a table of inputs with
 * expected results through one function. Boundary values get the most attention: levels past the
 * last one, positions outside the filter, empty decks and the extremes of a byte. One test also
 * captures the log, to catch table reads that the returned values alone would not reveal.
 */
#include "collection/deck_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/log_capture_test_support.hpp"

namespace {

using namespace deck_rules;

// Takes the tier as a plain number so that tests can also build values no real card would have,
// such as 255.
Card card(PlayerPosition position, std::uint8_t tier, std::uint8_t level, std::int32_t xp = 0) {
    Card c;
    c.level = level;
    c.xp = xp;
    c.athlete.tier = PlayerTier{tier};
    c.athlete.position = position;
    return c;
}

CatalogCard entry(UserRank rank, std::uint8_t tier, std::string last, std::string first, std::uint8_t owned = 0) {
    CatalogCard e;
    e.unlockRank = rank;
    e.owned = owned;
    e.athlete.tier = PlayerTier{tier};
    e.athlete.lastName = std::move(last);
    e.athlete.firstName = std::move(first);
    return e;
}

// Joins each entry to "last,first", so a wrong order shows up as readable names when a comparison
// fails.
std::vector<std::string> names(const std::vector<CatalogCard>& cards) {
    std::vector<std::string> out;
    for (const CatalogCard& c : cards) out.push_back(c.athlete.lastName + "," + c.athlete.firstName);
    return out;
}

TEST(DeckRules, RatingIsTheMeanOverTheThreePositionsRoundedDown) {
    struct Case {
        std::vector<Card> deck;
        int rating;
    };
    // Traced by hand: the two forwards add 55 and 60, and 115 / 2 is rounded down to 57. The card
    // at position 9 counts in neither sum nor number, which leaves the guard's 100 + 50 = 150.
    const Case cases[] = {
        {{card(PlayerPosition::GUARD, 3, 5), card(PlayerPosition::CENTER, 1, 1)}, 115},
        {{}, 0},
        {{card(PlayerPosition::NONE, 5, 30)}, 0},
        {{card(PlayerPosition::FORWARD, 1, 1), card(PlayerPosition::FORWARD, 1, 2)}, 57},
        {{card(PlayerPosition{9}, 5, 30), card(PlayerPosition::GUARD, 2, 10)}, 150},
        // Server values at their limits stay within the sum.
        {std::vector<Card>(1000, card(PlayerPosition::GUARD, 255, 255)), 50 * 255 + 5 * 255},
    };
    for (const Case& c : cases) EXPECT_EQ(deckRating(c.deck), c.rating) << c.rating;
}

// Unlock rank outweighs the other keys: "Lee,Ann" is the only PRO entry and comes last, although
// by name it would precede the Zed and Leeds entries. "Lee,Ab" and "Lee,Cy" are separated by first
// name alone.
TEST(DeckRules, MissingCardsAreTheUnownedOnesInCatalogOrder) {
    const std::vector<CatalogCard> catalog{
        entry(UserRank::PRO, 1, "Lee", "Ann"),      entry(UserRank::ROOKIE, 2, "Zed", "Al"),
        entry(UserRank::ROOKIE, 4, "Moss", "Cy"),   entry(UserRank::ROOKIE, 2, "Lee", "Bo", 1),
        entry(UserRank::ROOKIE, 2, "Leeds", "Al"),  entry(UserRank::ROOKIE, 2, "Lee", "Cy"),
        entry(UserRank::ROOKIE, 2, "\xC3\x89mile", "Al"), entry(UserRank::ROOKIE, 2, "Lee", "Ab"),
    };
    // Tier descending before names; "Lee" before "Leeds"; a byte above 0x7f after every ASCII
    // letter; the owned entry gone.
    EXPECT_EQ(names(missingInCatalogOrder(catalog)),
              (std::vector<std::string>{"Moss,Cy", "Lee,Ab", "Lee,Cy", "Leeds,Al", "Zed,Al", "\xC3\x89mile,Al", "Lee,Ann"}));
}

// The sort relies on these properties; a comparison that broke them would make its result
// undefined. The loops build 2 x 2 x 5 x 2 = 40 entries, including empty names, a prefix pair and
// a byte above 0x7f.
TEST(DeckRules, CatalogOrderIsAStrictWeakOrdering) {
    std::vector<CatalogCard> cards;
    for (UserRank rank : {UserRank::ROOKIE, UserRank::GOAT})
        for (std::uint8_t tier : {1, 5})
            for (const char* last : {"", "A", "AB", "\x80", "b"})
                for (const char* first : {"", "x"}) cards.push_back(entry(rank, tier, last, first));
    for (const CatalogCard& a : cards) {
        // An entry never precedes itself, no two entries precede each other, and order carries
        // over from a to b to c.
        EXPECT_FALSE(inCatalogOrder(a, a));
        for (const CatalogCard& b : cards) {
            EXPECT_FALSE(inCatalogOrder(a, b) && inCatalogOrder(b, a));
            for (const CatalogCard& c : cards)
                EXPECT_FALSE(inCatalogOrder(a, b) && inCatalogOrder(b, c) && !inCatalogOrder(a, c));
        }
    }
}

TEST(DeckRules, AMissingCardCarriesOnlyTheAthleteAndTheUnlockRank) {
    CatalogCard e = entry(UserRank::MVP, 3, "Lee", "Ann", 0);
    // These fields get values other than their defaults, so copying one by mistake would fail the
    // checks below.
    e.protoId = 77;
    e.secondValue = 5;
    e.teamAbbreviation = "NYK";
    e.athlete.lotId = 901;
    e.athlete.flags = LotBase::kFlagFreeAgent;
    const Card c = missingCard(e);
    EXPECT_EQ(c.unlockRank, UserRank::MVP);
    EXPECT_EQ(c.athlete.lotId, 901);
    EXPECT_EQ(c.athlete.lastName, "Lee");
    EXPECT_EQ(c.athlete.flags, LotBase::kFlagFreeAgent);
    EXPECT_EQ(c.protoId, 0);
    EXPECT_EQ(c.secondValue, 0);
    EXPECT_TRUE(c.teamAbbreviation.empty());
    EXPECT_EQ(c.level, 0);
    EXPECT_EQ(c.cardId, 0u);
}

TEST(DeckRules, StoredPositionsOutsideTheFilterReadAsGuards) {
    struct Case {
        std::int32_t stored;
        PlayerPosition position;
    };
    // 0 and 4 lie just outside the valid range, and 257 has 1 as its low byte, so it would read as
    // a guard by luck only if it were truncated; the result is the same either way.
    for (const Case c : {Case{1, PlayerPosition::GUARD}, Case{2, PlayerPosition::FORWARD}, Case{3, PlayerPosition::CENTER},
                         Case{0, PlayerPosition::GUARD}, Case{4, PlayerPosition::GUARD}, Case{-3, PlayerPosition::GUARD},
                         Case{257, PlayerPosition::GUARD}})
        EXPECT_EQ(positionFromSetting(c.stored), c.position) << c.stored;
}

// Four cards exactly fill a row, while 9 need a third row for a single card.
TEST(DeckRules, GridHeightAndHeader) {
    EXPECT_FLOAT_EQ(gridHeight(0), 150);
    EXPECT_FLOAT_EQ(gridHeight(4), 150 + 353);
    EXPECT_FLOAT_EQ(gridHeight(7), 150 + 353 * 2);
    EXPECT_FLOAT_EQ(gridHeight(9), 150 + 353 * 3);
    EXPECT_EQ(headerText(5, PlayerPosition::GUARD), "5 GUARDS");
    EXPECT_EQ(headerText(7, PlayerPosition::FORWARD), "7 FORWARDS");
    EXPECT_EQ(headerText(0, PlayerPosition::CENTER), "0 CENTERS");
}

TEST(DeckRules, LevelUpNeedsTheNextLevelsXPAndCostsByLevel) {
    struct Case {
        std::uint8_t level;
        std::int32_t xp;
        bool ready;
        std::int32_t price;
    };
    // The price does not depend on readiness: level 5 costs 20 with 499 XP as well as with 500.
    // From level 30 on, no amount of XP helps and the price is 0.
    const Case cases[] = {
        {5, 499, false, 20}, {5, 500, true, 20},       {6, 2000, true, 100},  {1, 40, true, 20},
        {10, 10000, true, 100}, {11, 0, false, 1000},  {29, 265000, true, 25000}, {30, 999999, false, 0},
        {31, 999999, false, 0}, {255, 999999, false, 0},
    };
    // Has to exist before the loop so that it catches whatever the lookups log for every level in
    // the table.
    LogCapture log;
    for (const Case& c : cases) {
        Card shown = card(PlayerPosition::GUARD, 1, c.level, c.xp);
        EXPECT_EQ(canLevelUp(shown), c.ready) << int{c.level} << " " << c.xp;
        EXPECT_EQ(levelUpPrice(c.level), c.price) << int{c.level};
    }
    EXPECT_EQ(log.text().find("error"), std::string::npos) << "no table was read past its end";
}

// Level 25 is place 4 of its tier, giving 9 / 12. Level 26 starts the last tier at place 0, where
// the divisor is 10, so the pointer falls back to 1 / 10.
TEST(DeckRules, ThePointerMarksTheLevelsPlaceInItsTier) {
    struct Case {
        std::uint8_t level;
        float x;
    };
    for (const Case c : {Case{1, 1.0f / 12}, Case{5, 9.0f / 12}, Case{7, 3.0f / 12}, Case{25, 9.0f / 12},
                         Case{26, 0.1f}, Case{28, 0.5f}, Case{30, 0.9f}})
        EXPECT_FLOAT_EQ(rankPointerX(c.level), c.x) << int{c.level};
}

// The floor lies between the values 1 and 2: 100 / 127 is about 0.79 and is raised to 1.5, while
// 200 / 127 is about 1.57 and stays. 64 and -64 differ slightly in length because their divisors
// do.
TEST(DeckRules, ChartBarsScaleToTheirFullSideAndNeverVanish) {
    struct Case {
        std::int8_t value;
        float percent;
        bool up;
    };
    for (const Case c : {Case{127, 100, true}, Case{-128, 100, false}, Case{0, 1.5f, true}, Case{1, 1.5f, true},
                         Case{-1, 1.5f, false}, Case{2, 200.0f / 127, true}, Case{64, 6400.0f / 127, true},
                         Case{-64, 50, false}}) {
        const ChartBar bar = chartBar(c.value);
        EXPECT_FLOAT_EQ(bar.percent, c.percent) << int{c.value};
        EXPECT_EQ(bar.up, c.up) << int{c.value};
    }
}

}  // namespace
