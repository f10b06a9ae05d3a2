#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_contest.hpp"

// How the post-event replay walks through a finished event: one group per event and game
// style, each group's games one sheet after another.

// How a group is advanced.
enum CollectStep : int {
    // Not replayed: taps and buttons do nothing.
    kCollectStepNone = 0,
    kCollectStepHeadToHead = 1,
    kCollectStepBattle = 2,
    // A crate is due: the screen waits for one more tap.
    kCollectStepCrate = 3,
    kCollectStepFriendly = 4,
    kCollectStepTournament = 5,
};

// Where a group of the style stands among the groups of one event; the styles outside this
// table are not replayed.
extern const std::map<GameStyle, int> kCollectStyleOrder;
extern const std::map<GameStyle, std::string> kCollectStyleTitles;

// One group per event and game style, in replay order: events by their relative time (then by
// id, so that equal times sort the same every run), an event's groups by kCollectStyleOrder.
// Groups of a style that is not replayed are left out.
std::vector<EventSummary> splitEventSummaries(const EventSummaries& finished);

// The step of a group, read from its first game's style.
CollectStep getCollectStep(const EventSummary& group);

// Whether the trophies won in a group of this step count towards the replay's total.
bool countsTrophies(CollectStep step);

// The signed-in user's trophies over the group's games; 0 for games without the user.
std::int32_t getTotalTrophies(const EventSummary& group, std::int32_t userId);
