#pragma once

#include <cstdint>

#include "protocol/wire_records_contest.hpp"
#include "social/tournament_board.hpp"

// The running tournament's standings, opened from the tournament's details, to which its back
// button returns. Main thread only.
class TournamentLeaderboard : public TournamentBoard {
public:
    // Asks at once for the standings around the user.
    static TournamentLeaderboard* create(const MatchmakeKey& key, std::int32_t tournamentId);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& tournament, std::int32_t id);
    void processNetwork(torvinet::packet& packet) override;

    const MatchmakeKey& getKey() const { return key; }

protected:
    ~TournamentLeaderboard() override = default;

private:
    MatchmakeKey key;
};
