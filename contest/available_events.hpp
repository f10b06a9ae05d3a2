#pragma once

#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The game-mode chooser, for now a placeholder that keeps its contest key and already asks for
// the available tournament (82) as it starts.
class AvailableEvents : public PlaceholderScreen {
public:
    static AvailableEvents* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest);

    const MatchmakeKey& getKey() const { return key; }

private:
    MatchmakeKey key;
};
