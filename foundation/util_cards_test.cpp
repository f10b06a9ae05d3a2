/*
 * Tests the card helpers: building a display card, placeholder athletes, deck grouping, reward
 * estimates and the store link. Grouping is checked first on a small deck with known results, then
 * on a generated one where only general rules are tested. Cases with unknown numbers also expect
 * an error in the captured log.
 */
#include "foundation/util_cards.hpp"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "engine/services/application.hpp"
#include "foundation/deck_order.hpp"
#include "foundation/log_capture_test_support.hpp"

namespace {

// Makes a card that differs only in what the deck tests group or sort by; the remaining values are
// fixed.
Card deckCard(std::uint32_t id, int level, PlayerPosition position, std::string team = "AA") {
    LotBase athlete;
    athlete.position = position;
    athlete.tier = PlayerTier{3};
    return Util::createTempCard(static_cast<std::int32_t>(id), 1, 0, static_cast<std::uint8_t>(level), 0, 0, athlete, team);
}

TEST(CreateTempCard, CopiesEveryPart) {
    LotBase athlete;
    athlete.lotId = 44;
    athlete.teamId = 3;
    athlete.firstName = "Deshon";
    athlete.lastName = "Quennard";
    athlete.tier = PlayerTier{4};
    athlete.position = PlayerPosition::CENTER;
    athlete.flags = LotBase::kFlagUnavailable;

    // Nearly every argument has a value of its own, so two swapped numbers would show up below.
    const Card card = Util::createTempCard(-1, 12, 99, 17, 2500, 600, athlete, "QRX");
    EXPECT_EQ(card.protoId, 12);
    EXPECT_EQ(card.secondValue, 99);
    EXPECT_EQ(card.teamAbbreviation, "QRX");
    EXPECT_EQ(card.unlockRank, UserRank::ROOKIE);
    EXPECT_EQ(card.athlete.lotId, 44);
    EXPECT_EQ(card.athlete.lastName, "Quennard");
    EXPECT_EQ(card.athlete.flags, LotBase::kFlagUnavailable);
    EXPECT_EQ(card.athlete.position, PlayerPosition::CENTER);
    // The id -1 passed above, seen as an unsigned 32-bit number.
    EXPECT_EQ(card.cardId, 0xFFFFFFFFu);
    EXPECT_EQ(card.level, 17);
    EXPECT_EQ(card.coolDown, 600);
    EXPECT_EQ(card.xp, 2500);
    EXPECT_EQ(card.training, 0u);
}

TEST(PlaceholderAthletes, AreFreeAgentsNamedFromTheSportsList) {
    for (int index = 0; index < Util::kPlaceholderAthleteCount; ++index) {
        const LotBase basketball = Util::getRandomFALotBase(index, Sport::NBA);
        const LotBase football = Util::getRandomFALotBase(index, Sport::NFL);
        const LotBase baseball = Util::getRandomFALotBase(index, Sport::MLB);
        for (const LotBase& athlete : {basketball, football, baseball}) {
            EXPECT_EQ(athlete.lotId, index);
            EXPECT_EQ(athlete.teamId, 0);
            EXPECT_EQ(athlete.tier, PlayerTier{1});
            EXPECT_EQ(athlete.position, PlayerPosition::NONE);
            EXPECT_EQ(athlete.flags, LotBase::kFlagFreeAgent);
            EXPECT_FALSE(athlete.firstName.empty());
            EXPECT_FALSE(athlete.lastName.empty());
        }
        // Basketball has its own list, while football and baseball must agree because they share
        // the other one.
        EXPECT_NE(basketball.lastName, football.lastName) << "index " << index;
        EXPECT_EQ(football.lastName, baseball.lastName) << "index " << index;
        EXPECT_EQ(football.firstName, baseball.firstName) << "index " << index;
    }
}

TEST(PlaceholderAthletes, IndexOutsideTheListsGetsEmptyNames) {
    // One below the range, the first index past the end, and one far outside.
    for (int index : {-1, 8, 1000}) {
        LogCapture log;
        const LotBase athlete = Util::getRandomFALotBase(index, Sport::NBA);
        EXPECT_TRUE(athlete.firstName.empty() && athlete.lastName.empty()) << index;
        EXPECT_EQ(athlete.flags, LotBase::kFlagFreeAgent);
        EXPECT_NE(log.text().find("error"), std::string::npos);
    }
}

TEST(SortDeck, GroupsByStarGroupOrPosition) {
    EXPECT_TRUE(Util::sortDeck({}, false).empty());
    EXPECT_TRUE(Util::sortDeck({}, true).empty());

    // Level 0 is a group of its own, with key 0, and the differing positions must not split it.
    const auto onlyLevelZero = Util::sortDeck({deckCard(1, 0, PlayerPosition::GUARD), deckCard(2, 0, PlayerPosition::CENTER)}, false);
    ASSERT_EQ(onlyLevelZero.size(), 1u);
    EXPECT_EQ(onlyLevelZero.begin()->first, 0);
    EXPECT_EQ(onlyLevelZero.begin()->second.size(), 2u);

    // By stars, level 1 falls in group 1, levels 11 and 12 in group 3, and levels 26 and 30 in
    // group 6. By position the same five cards make four groups.
    const std::vector<Card> deck{deckCard(1, 11, PlayerPosition::GUARD), deckCard(2, 30, PlayerPosition::FORWARD),
                                 deckCard(3, 12, PlayerPosition::GUARD), deckCard(4, 1, PlayerPosition::NONE),
                                 deckCard(5, 26, PlayerPosition::CENTER, "ZZ")};
    // Reduces a group to its card ids, so that one comparison checks both content and order.
    auto ids = [](const std::vector<Card>& cards) {
        std::vector<std::uint32_t> result;
        for (const Card& card : cards) result.push_back(card.cardId);
        return result;
    };

    const auto byStars = Util::sortDeck(deck, false);
    EXPECT_EQ(byStars.size(), 3u);
    EXPECT_EQ(ids(byStars.at(1)), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(ids(byStars.at(3)), (std::vector<std::uint32_t>{3, 1}));
    // Card 5 comes before card 2 although its level is lower (26 against 30), so level alone does
    // not decide the order within a group.
    EXPECT_EQ(ids(byStars.at(6)), (std::vector<std::uint32_t>{5, 2}));

    const auto byPosition = Util::sortDeck(deck, true);
    std::vector<std::int32_t> keys;
    for (const auto& [key, cards] : byPosition) keys.push_back(key);
    // The map yields its keys in ascending order; key 0 is the card with position NONE.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(ids(byPosition.at(1)), (std::vector<std::uint32_t>{3, 1}));
}

TEST(SortDeck, KeepsEveryCardAndOrdersEachGroup) {
    // The fixed seed gives the same deck on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<Card> deck;
    for (std::uint32_t id = 0; id < 200; ++id) {
        // Levels run from 0 to 31 and positions over all four values. With only five athlete tiers
        // and three teams added below, many cards agree in some of these values, which puts the
        // later steps of the ordering to use.
        Card card = deckCard(id, static_cast<int>(random() % 32), static_cast<PlayerPosition>(random() % 4));
        card.athlete.tier = static_cast<PlayerTier>(1 + random() % 5);
        card.teamAbbreviation = std::string(1, static_cast<char>('A' + random() % 3));
        deck.push_back(card);
    }
    for (bool byPosition : {false, true}) {
        std::size_t total = 0;
        for (const auto& [key, cards] : Util::sortDeck(deck, byPosition)) {
            total += cards.size();
            EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end(), deckOrderBefore)) << key;
        }
        // Together the groups must hold all 200 cards, so none was dropped or added twice.
        EXPECT_EQ(total, deck.size());
    }
}

TEST(PossibleRewards, SumOverRanks) {
    EXPECT_FLOAT_EQ(Util::getPossibleCoins(1.0f, {}), 0.0f);
    const std::map<UserRank, std::uint16_t> games{{UserRank::ROOKIE, 2}, {UserRank::PRO, 1}};
    EXPECT_FLOAT_EQ(Util::getPossibleCoins(1.0f, games), 140.0f);
    EXPECT_FLOAT_EQ(Util::getPossibleCoins(0.5f, games), 70.0f);
    // A win pays 5 trophies for ROOKIE and 15 for PRO, so 2 * 5 + 15 = 25. A loss costs 1 and 5,
    // which makes -7 on the next line; half of each gives 9.
    EXPECT_FLOAT_EQ(Util::getPossibleTrophies(1.0f, games), 2 * 5 + 15);
    EXPECT_FLOAT_EQ(Util::getPossibleTrophies(0.0f, games), 2 * -1 + -5);
    EXPECT_FLOAT_EQ(Util::getPossibleTrophies(0.5f, games), (2 * 5 + 15) * 0.5f + (2 * -1 + -5) * 0.5f);
    EXPECT_EQ(Util::getPossibleGamesPlayed(games), 3);

    LogCapture log;
    // The three games of unknown rank 42 add nothing but a logged error; the one GOAT game still
    // pays its 20000.
    EXPECT_FLOAT_EQ(Util::getPossibleCoins(1.0f, {{UserRank{42}, 3}, {UserRank::GOAT, 1}}), 20000.0f);
    EXPECT_NE(log.text().find("error"), std::string::npos);
}

TEST(StoreLink, OpensTheApplicationsPage) {
    const std::string url = Util::storePageURL();
    EXPECT_TRUE(url.starts_with("https://"));
    EXPECT_TRUE(url.ends_with("=io.qelp.vantrygame"));

    // The list belongs to a shared object and may already hold addresses, so the test compares
    // sizes instead of expecting exactly one.
    const auto before = engine::Application::instance().openedURLs().size();
    Util::redirectToStoreReviewPage();
    const auto& opened = engine::Application::instance().openedURLs();
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), url);
}

}  // namespace
