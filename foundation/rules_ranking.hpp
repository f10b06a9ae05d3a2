#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/records_games.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/records_users.hpp"

// Rank of each gamer of a pick game: the number of pickers with a strictly lower score, so with
// two players the winner has 1 and a tie gives both 0. A gamer without picks counts as a score
// of 0 added after the ranking; he gets the position of the first 0, or the number of pickers
// when nobody scored 0 (the auction results rely on this). When distinctScores is given it
// receives the pickers' distinct scores in ascending order.
ById<int> rankAuction(const Game& game, std::vector<int>* distinctScores);

// Whether the user won the ranked game: no gamer ranks above him and the scores are not all the
// same.
bool userWonPickGame(const ById<int>& ranks, const std::vector<int>& distinctScores, std::int32_t userId);

// Complete enough to be saved: two gamers with real ids and five rounds whose picks both
// name a user and a lot.
bool isValidGame(const Game& game);

// Sorts the rows by score, highest first, and gives dense ranks from 1: equal scores share a
// rank and no number is skipped.
std::map<std::int32_t, int> userTeamRanks(std::vector<LineEntry>& entries);
