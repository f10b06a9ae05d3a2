/*
 * Scores pick games, tells who won, checks that a game is complete and ranks the rows of a team.
 * rankAuction sums the picks by user and ranks the gamers against the sorted sums; userWonPickGame
 * then needs both of its results, taken from the same game. The completeness check and the team
 * ranks work on their own.
 */
#include "foundation/rules_ranking.hpp"

#include <algorithm>

#include "foundation/rules_cards.hpp"

namespace {

constexpr std::size_t kGamersPerGame = 2;
constexpr std::size_t kRoundsPerGame = 5;

// A level-0 card counts as the first star group.
int pickScore(const Card& card) {
    // Tier 3 at level 6 is 3 + 2 - 1 = 4. In the first star group a pick is worth just its tier.
    return static_cast<int>(card.athlete.tier) + std::max(1, cardTierOfLevel(card.level)) - 1;
}

bool isCompletePick(const PlayerPick& pick) { return pick.userId != 0 && pick.card.athlete.lotId != 0; }

}  // namespace

ById<int> rankAuction(const Game& game, std::vector<int>* distinctScores) {
    ById<int> scores;
    for (const auto& [first, second] : game.roundResults) {
        // Summed by user id, not by side, so a user may be first in one round and second in the
        // next.
        scores[first.userId] += pickScore(first.card);
        scores[second.userId] += pickScore(second.card);
    }

    std::vector<int> sorted;
    sorted.reserve(scores.size());
    // Equal scores stay in the list: the position of a score's first entry is then the number of
    // pickers below it.
    for (const auto& [userId, score] : scores) sorted.push_back(score);
    std::sort(sorted.begin(), sorted.end());

    ById<int> ranks;
    // Only gamers get a rank, but a picker who is not among them still counts in the positions.
    for (const auto& [userId, gamer] : game.gamers) {
        const auto found = scores.find(userId);
        const int score = found == scores.end() ? 0 : found->second;
        const auto first = std::lower_bound(sorted.begin(), sorted.end(), score);
        const bool present = first != sorted.end() && *first == score;
        ranks[userId] = static_cast<int>(present ? first - sorted.begin() : sorted.end() - sorted.begin());
    }

    if (distinctScores) {
        // Must follow the ranking. With 4, 4 and 6 the 6 ranks 2; after removing duplicates it
        // would rank 1.
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        *distinctScores = std::move(sorted);
    }
    return ranks;
}

bool userWonPickGame(const ById<int>& ranks, const std::vector<int>& distinctScores, std::int32_t userId) {
    const auto mine = ranks.find(userId);
    // With fewer than two distinct scores the pickers are tied or absent, and the test below alone
    // would let tied gamers win.
    if (mine == ranks.end() || distinctScores.size() < 2) return false;
    // Gamers sharing the top rank each count as winners when someone scored less: 4, 9, 9 gives
    // ranks 0, 1, 1.
    return std::none_of(ranks.begin(), ranks.end(), [&](const auto& entry) { return entry.second > mine->second; });
}

bool isValidGame(const Game& game) {
    if (game.gamers.size() != kGamersPerGame || game.roundResults.size() != kRoundsPerGame) return false;
    const bool gamersKnown =
        std::none_of(game.gamers.begin(), game.gamers.end(), [](const auto& entry) { return entry.first == 0; });
    return gamersKnown && std::all_of(game.roundResults.begin(), game.roundResults.end(), [](const auto& round) {
               return isCompletePick(round.first) && isCompletePick(round.second);
           });
}

std::map<std::int32_t, int> userTeamRanks(std::vector<LineEntry>& entries) {
    // Tied rows may end up in any order, which leaves their ranks unchanged.
    std::sort(entries.begin(), entries.end(), [](const LineEntry& a, const LineEntry& b) { return a.score > b.score; });
    std::map<std::int32_t, int> ranks;
    int rank = 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].score != entries[i - 1].score) ++rank;
        // A user with several rows keeps the rank of the last one, his lowest score.
        ranks[entries[i].userId] = rank;
    }
    return ranks;
}
