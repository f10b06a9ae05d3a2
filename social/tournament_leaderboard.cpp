#include "social/tournament_leaderboard.hpp"

#include <string>

TournamentLeaderboard* TournamentLeaderboard::create(const MatchmakeKey& key, std::int32_t tournamentId) {
    return createScreen<TournamentLeaderboard>(key, tournamentId);
}

bool TournamentLeaderboard::init(const MatchmakeKey& tournament, std::int32_t id) {
    if (!setUpPlaceholder("TournamentLeaderboard", Invites::Offered)) return false;
    key = tournament;
    tournamentId = id;
    showNote("tournament " + std::to_string(tournamentId));
    return true;
}
