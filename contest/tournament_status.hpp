#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/records_events.hpp"
#include "protocol/wire_records_prizes.hpp"

// What the chooser's tournament page says about the tournament.
struct TournamentPage {
    std::string status;
    // The page shows the disabled pictures.
    bool disabled = false;
    // Enter opens the tournament; otherwise it shows the status in a dialog.
    bool playable = false;
};

// The page for the tournament, its current event's id (0 when none) and index, for a user
// with the given trophies. `eligible` is the stored, sticky eligibility: it is read, and
// turned on once the user's trophies reach a rank.
TournamentPage tournamentPage(const Tournament& tournament, std::int32_t currentEventId, std::size_t index,
                              std::int32_t trophies, bool& eligible);
