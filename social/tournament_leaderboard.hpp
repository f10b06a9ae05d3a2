#pragma once

#include <cstdint>

#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The running tournament's leaderboard, for now a placeholder that keeps the tournament's key
// and id.
class TournamentLeaderboard : public PlaceholderScreen {
public:
    static TournamentLeaderboard* create(const MatchmakeKey& key, std::int32_t tournamentId);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& tournament, std::int32_t id);

    const MatchmakeKey& getKey() const { return key; }
    std::int32_t getTournamentId() const { return tournamentId; }

private:
    MatchmakeKey key;
    std::int32_t tournamentId = 0;
};
