/*
 * Checks pick scoring, the ranks and wins drawn from it, the completeness check and the dense team
 * ranks. Games are put together from small helpers: one builds a pick, one a game with gamers but
 * no rounds, and one a complete game that a case can then spoil. The scores are small enough to
 * add up by hand, since a pick in the first star group is worth its tier.
 */
#include "foundation/rules_ranking.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// The default lot id is not 0, so a pick counts as complete unless a case clears it.
PlayerPick pick(std::int32_t userId, int tier, int level, std::int32_t lotId = 1) {
    PlayerPick result;
    result.userId = userId;
    result.card.athlete.tier = static_cast<PlayerTier>(tier);
    result.card.athlete.lotId = lotId;
    result.card.level = static_cast<std::uint8_t>(level);
    return result;
}

Game gameWithGamers(std::initializer_list<std::int32_t> userIds) {
    Game game;
    for (auto id : userIds) {
        // The map key and the user's own id are set alike; the ranking and the completeness check
        // read the key.
        game.gamers[id].user.id = id;
    }
    return game;
}

// Five complete rounds between users 1 and 2.
Game savableGame() {
    Game game = gameWithGamers({1, 2});
    // Levels and tiers match on both sides, so this game is a tie of complete picks.
    for (int round = 0; round < 5; ++round) game.roundResults.emplace_back(pick(1, 2, 3, 10 + round), pick(2, 2, 3, 20 + round));
    return game;
}

TEST(RankAuction, PickIsWorthTierPlusStarGroupMinusOne) {
    // For tier 3, level 30 is in group 6: 3 + 6 - 1 = 8. Levels 0 and 1 are worth the same.
    const std::pair<int, int> levelAndWorth[] = {{0, 3}, {1, 3}, {5, 3}, {6, 4}, {30, 8}};
    for (const auto& [level, worth] : levelAndWorth) {
        Game game = gameWithGamers({1, 2});
        // The other pick, tier 0 at level 0, is worth 0 + 1 - 1 = 0 and so leads the ascending
        // list.
        game.roundResults.emplace_back(pick(1, 3, level), pick(2, 0, 0));
        std::vector<int> scores;
        rankAuction(game, &scores);
        EXPECT_EQ(scores, (std::vector<int>{0, worth})) << "level " << level;
    }
}

TEST(RankAuction, HigherScoreRanksOneAndTiesShareZero) {
    Game game = gameWithGamers({1, 2});
    game.roundResults.emplace_back(pick(1, 4, 1), pick(2, 5, 1));  // 4 and 5
    // The users change sides here, which shows that scores follow the user id.
    game.roundResults.emplace_back(pick(2, 4, 1), pick(1, 3, 1));  // 2 has 9, 1 has 7
    // The old entry must be gone afterwards: the list is replaced, not added to.
    std::vector<int> scores{42};
    const auto ranks = rankAuction(game, &scores);
    EXPECT_EQ(ranks, (ById<int>{{1, 0}, {2, 1}}));
    EXPECT_EQ(scores, (std::vector<int>{7, 9}));

    Game tie = gameWithGamers({1, 2});
    // Different cards, equal worth: 3 + 2 - 1 and 4 + 1 - 1 are both 4.
    tie.roundResults.emplace_back(pick(1, 3, 6), pick(2, 4, 1));
    EXPECT_EQ(rankAuction(tie, &scores), (ById<int>{{1, 0}, {2, 0}}));
    EXPECT_EQ(scores, (std::vector<int>{4}));
}

TEST(RankAuction, GamerWithoutPicksTakesThePositionOfTheFirstZero) {
    Game game = gameWithGamers({1, 2, 3});
    game.roundResults.emplace_back(pick(1, 3, 1), pick(2, 5, 1));
    std::vector<int> scores;
    EXPECT_EQ(rankAuction(game, &scores).at(3), 2) << "no picker scored 0: the list's length";
    EXPECT_EQ(scores, (std::vector<int>{3, 5})) << "the gamer without picks adds no score";

    // User 4 picks without being a gamer. His 0 makes the sorted list 0, 3, 5, so gamer 3 now
    // finds a 0 at position 0 and the others move up by one, while user 4 himself gets no rank.
    game.roundResults.emplace_back(pick(4, 0, 0), pick(1, 0, 0));
    EXPECT_EQ(rankAuction(game, nullptr), (ById<int>{{1, 1}, {2, 2}, {3, 0}}));
}

TEST(RankAuction, EmptyGameRanksNobody) {
    // Filled beforehand to show that a game without rounds still empties the list.
    std::vector<int> scores{1, 2};
    EXPECT_TRUE(rankAuction(Game{}, &scores).empty());
    EXPECT_TRUE(scores.empty());
}

TEST(PickScores, EachPickerSumsTheWorthOfHisPicks) {
    Game game = gameWithGamers({1, 2, 3});
    game.roundResults.emplace_back(pick(1, 3, 6), pick(2, 5, 1));
    game.roundResults.emplace_back(pick(2, 1, 30), pick(1, 2, 0));
    // User 1 has 4 for tier 3 at level 6 plus 2 for tier 2 at level 0. User 2 has 5 plus 1 + 6 - 1
    // = 6.
    EXPECT_EQ(pickScores(game), (ById<int>{{1, 6}, {2, 11}})) << "a gamer without picks has no score";
}

TEST(WonOutright, NobodyScoredHigherAndTheScoresDiffer) {
    const struct Case {
        const char* what;
        int myTier;
        int theirTier;
        bool won;
        bool theyWon;
    } cases[] = {{"higher score", 4, 2, true, false}, {"lower score", 2, 4, false, true}, {"tie", 3, 3, false, false}};
    for (const Case& c : cases) {
        Game game = gameWithGamers({1, 2});
        // User 2 picks first, so the result cannot depend on the asking user's side.
        game.roundResults.emplace_back(pick(2, c.theirTier, 1), pick(1, c.myTier, 1));
        EXPECT_EQ(wonOutright(game, 1), c.won) << c.what;
        EXPECT_EQ(wonOutright(game, 2), c.theyWon) << c.what << ", the other side";
    }
    // An auction has no picks: each of its gamers has no higher score against him.
    EXPECT_TRUE(wonOutright(gameWithGamers({1, 2}), 1));
    Game oneSided = gameWithGamers({1, 2});
    oneSided.roundResults.emplace_back(pick(2, 2, 1), PlayerPick{});
    EXPECT_FALSE(wonOutright(oneSided, 1)) << "no picks against a score of 2";
    // The game is a tie between users 1 and 2, and user 3 takes no part in it.
    EXPECT_FALSE(wonOutright(savableGame(), 3)) << "not a gamer";
}

TEST(IsValidGame, NeedsTwoKnownGamersAndFiveCompleteRounds) {
    EXPECT_TRUE(isValidGame(savableGame()));
    EXPECT_FALSE(isValidGame(Game{}));

    // Each entry spoils one condition of a complete game, so a failure names the condition that is
    // not checked. The six rounds repeat a good round to leave only the count wrong.
    const std::pair<const char*, std::function<void(Game&)>> breakages[] = {
        {"four rounds", [](Game& g) { g.roundResults.pop_back(); }},
        {"six rounds", [](Game& g) { g.roundResults.push_back(g.roundResults.front()); }},
        {"first pick without lot", [](Game& g) { g.roundResults[2].first.card.athlete.lotId = 0; }},
        {"second pick without lot", [](Game& g) { g.roundResults[4].second.card.athlete.lotId = 0; }},
        {"pick without user", [](Game& g) { g.roundResults[0].second.userId = 0; }},
        {"three gamers", [](Game& g) { g.gamers[3].user.id = 3; }},
        {"one gamer", [](Game& g) { g.gamers.erase(2); }},
        {"gamer with id 0", [](Game& g) { g.gamers.erase(2); g.gamers[0]; }},
    };
    for (const auto& [name, breakGame] : breakages) {
        // Built anew for each entry, so that one breakage does not carry over to the next.
        Game game = savableGame();
        breakGame(game);
        EXPECT_FALSE(isValidGame(game)) << name;
    }
}

std::vector<LineEntry> rows(std::initializer_list<std::pair<std::int32_t, std::int32_t>> userAndScore) {
    std::vector<LineEntry> entries;
    for (const auto& [userId, score] : userAndScore) {
        LineEntry entry;
        entry.userId = userId;
        entry.score = score;
        entries.push_back(entry);
    }
    return entries;
}

TEST(UserTeamRanks, DenseRanksFromTheHighestScore) {
    auto members = rows({{1, 50}, {2, 80}, {3, 80}, {4, 20}});
    // The two users at 80 share rank 1, and 50 gets 2 rather than 3.
    EXPECT_EQ(userTeamRanks(members), (std::map<std::int32_t, int>{{2, 1}, {3, 1}, {1, 2}, {4, 3}}));
    // The rows are sorted in place. Only scores are compared, because the order of the two tied
    // users is not fixed.
    std::vector<std::int32_t> sortedScores;
    for (const auto& entry : members) sortedScores.push_back(entry.score);
    EXPECT_EQ(sortedScores, (std::vector<std::int32_t>{80, 80, 50, 20}));

    // The lowest score comes first in the input, so ranks cannot follow the incoming order.
    auto noGap = rows({{7, 70}, {8, 90}, {9, 90}});
    EXPECT_EQ(userTeamRanks(noGap), (std::map<std::int32_t, int>{{8, 1}, {9, 1}, {7, 2}}));

    std::vector<LineEntry> none;
    EXPECT_TRUE(userTeamRanks(none).empty());
}

}  // namespace

