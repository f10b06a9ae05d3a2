#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/records_events.hpp"
#include "protocol/wire_records_prizes.hpp"

// The tournament's current event: a copy of the event whose id is the current event id, and
// its position among the events. A current id of 0 gives an empty event at index 0; an id that
// no event has gives an empty event at index events.size().
void getCurrentEvent(const Tournament& tournament, Event& event, std::size_t& index);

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
