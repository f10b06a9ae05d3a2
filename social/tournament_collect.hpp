#pragma once

#include <cstdint>

#include "ui/placeholder_screen.hpp"

// The prize collection of a finished tournament, for now a placeholder that already collects
// the prize (89).
class TournamentCollect : public PlaceholderScreen {
public:
    static TournamentCollect* create(int tournamentId);

    using NetworkedLayer::init;
    bool init(int id);

    std::int32_t getTournamentId() const { return tournamentId; }

private:
    std::int32_t tournamentId = 0;
};
