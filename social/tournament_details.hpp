#pragma once

#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The running tournament's details and entry, for now a placeholder that keeps the
// tournament's key.
class TournamentDetails : public PlaceholderScreen {
public:
    static TournamentDetails* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& tournament);

    const MatchmakeKey& getKey() const { return key; }

private:
    MatchmakeKey key;
};
