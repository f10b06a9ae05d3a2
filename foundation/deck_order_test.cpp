/*
 * Tests the deck order in two ways: hand-written pairs show that each key decides once the earlier
 * ones tie, and random decks are checked for the laws std::sort relies on. Both go through
 * makeCard, which turns a CardShape into the Card to compare.
 */
#include "foundation/deck_order.hpp"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Both cards of a pair start from these defaults, so a case needs to name only the keys in which
// they differ.
struct CardShape {
    int level = 1;
    int tier = 1;
    std::string team = "AA";
    std::string lastName = "Lane";
    std::string firstName = "Ari";
    std::int64_t coolDown = 0;
};

Card makeCard(const CardShape& shape) {
    Card card;
    card.level = static_cast<std::uint8_t>(shape.level);
    card.athlete.tier = static_cast<PlayerTier>(shape.tier);
    card.teamAbbreviation = shape.team;
    card.athlete.lastName = shape.lastName;
    card.athlete.firstName = shape.firstName;
    card.coolDown = shape.coolDown;
    return card;
}

TEST(DeckOrder, EachKeyDecidesWhenTheEarlierOnesTie) {
    struct Case {
        const char* key;
        CardShape first, second;
    };
    // The last two cases set a later key against an earlier one: levels 6 and 10 share a star
    // group, so team B goes first although its level is lower.
    const Case cases[] = {
        {"higher star group", {.level = 6}, {.level = 30 - 25}},
        {"higher tier", {.tier = 4}, {.tier = 3}},
        {"greater team", {.team = "ZZ"}, {.team = "AA"}},
        {"longer team with the same start", {.team = "AAB"}, {.team = "AA"}},
        {"team byte above 0x7F", {.team = "\xC3\x89T"}, {.team = "ZZ"}},
        {"higher level in the group", {.level = 12}, {.level = 11}},
        {"smaller last name", {.lastName = "Abbot"}, {.lastName = "Zane"}},
        {"last name byte below 0x80", {.lastName = "Zane"}, {.lastName = "\xC3\x81ngel"}},
        {"smaller first name", {.firstName = "Bo"}, {.firstName = "Cy"}},
        {"shorter cool-down", {.coolDown = 0}, {.coolDown = 300}},
        {"star group before tier", {.level = 6, .tier = 1}, {.level = 5, .tier = 5}},
        {"team before level", {.level = 6, .team = "B"}, {.level = 10, .team = "A"}},
    };
    // Each pair is checked both ways round, because a comparison that always said yes would pass
    // the first check alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(deckOrderBefore(makeCard(c.first), makeCard(c.second)));
        EXPECT_FALSE(deckOrderBefore(makeCard(c.second), makeCard(c.first)));
    }
    EXPECT_FALSE(deckOrderBefore(makeCard({}), makeCard({})));
}

// Few distinct values per key, so that ties at every level are common.
Card randomCard(std::mt19937& random) {
    auto pick = [&random](auto const& values) {
        return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random)];
    };
    // 5 and 6 fall in different star groups, 11 and 12 in the same one; 0, 31 and 255 lie outside
    // the levels 1 to 30 of the XP table.
    static const int levels[] = {0, 1, 5, 6, 11, 12, 30, 31, 255};
    static const int tiers[] = {0, 1, 3, 5, 200};
    // 0x7F and 0x80 are neighbours as unsigned bytes; a signed comparison would put 0x80 before
    // the letters.
    static const std::string texts[] = {"", "A", "AA", "AB", "Z", "\x7F", "\x80", "\xC3\x89", "\xFF"};
    static const std::int64_t coolDowns[] = {-300, 0, 300, std::numeric_limits<std::int64_t>::max()};
    return makeCard({pick(levels), pick(tiers), pick(texts), pick(texts), pick(texts), pick(coolDowns)});
}

TEST(DeckOrder, IsAStrictWeakOrderingOnRandomDecks) {
    // The fixed seed lets a failing deck be produced again.
    std::mt19937 random(20240611);
    for (int deckNumber = 0; deckNumber < 20; ++deckNumber) {
        std::vector<Card> deck;
        for (int i = 0; i < 40; ++i) deck.push_back(randomCard(random));
        auto before = [&](std::size_t i, std::size_t j) { return deckOrderBefore(deck[i], deck[j]); };
        auto tied = [&](std::size_t i, std::size_t j) { return !before(i, j) && !before(j, i); };
        for (std::size_t a = 0; a < deck.size(); ++a) {
            ASSERT_FALSE(before(a, a)) << "irreflexive, deck " << deckNumber;
            for (std::size_t b = 0; b < deck.size(); ++b) {
                ASSERT_FALSE(before(a, b) && before(b, a)) << "asymmetric, deck " << deckNumber;
                // Every triple is tried: 40 x 40 x 40 = 64000 per deck, 1280000 in all.
                for (std::size_t c = 0; c < deck.size(); ++c) {
                    ASSERT_FALSE(before(a, b) && before(b, c) && !before(a, c)) << "transitive, deck " << deckNumber;
                    // Ties must carry over as well: this is what a strict weak ordering adds to a
                    // strict partial one, and std::sort requires it.
                    ASSERT_FALSE(tied(a, b) && tied(b, c) && !tied(a, c)) << "ties transitive, deck " << deckNumber;
                }
            }
        }
    }
}

}  // namespace
