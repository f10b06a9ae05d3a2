#pragma once

#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The pre-game lineup screen for a contest key, for now a placeholder that asks the server for
// the contest (message 24) as it starts.
class Preselection : public PlaceholderScreen {
public:
    static Preselection* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest);

    const MatchmakeKey& getKey() const { return key; }

private:
    MatchmakeKey key;
};
