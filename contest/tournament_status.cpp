/*
 * Chooses the page through a chain of early returns, so their order matters: an earlier case hides
 * the later ones, and eligibility is touched only while an event is current.
 */
#include "contest/tournament_status.hpp"

#include <algorithm>

#include "foundation/constants_lookup.hpp"
#include "foundation/constants_ranks.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/util_time.hpp"

TournamentPage tournamentPage(const Tournament& tournament, std::int32_t currentEventId, std::size_t index,
                              std::int32_t trophies, bool& eligible) {
    if (tournament.id == 0) return {"NEXT TOURNAMENT TBA", true, false};
    const auto& events = tournament.events;
    // Also true for an empty list, so events.front() below has an element.
    if (std::none_of(events.begin(), events.end(), [](const Event& e) { return e.time > 0; }))
        return {"AWAITING FINAL RESULTS", false, false};
    if (currentEventId == 0) return {"STARTS " + Util::shortDate(events.front().name), true, false};
    if (!eligible) {
        eligible = getTrophyProgressVal(trophies) != UserRank::ROOKIE;
        if (!eligible)
            return {"EARN " + std::to_string(lookup(kTrophyThresholds, UserRank::ROOKIE)) + " TROPHIES TO PLAY", true, false};
    }
    const bool tierFound = std::any_of(tournament.tiers.begin(), tournament.tiers.end(),
                                       [&](const TournamentTier& tier) { return tier.id == tournament.userTierId; });
    std::string status;
    // The index counts from 0: index 1 of 3 events reads "Day 2 of 3". An unknown tier leaves the
    // status empty, yet the page is playable.
    if (tierFound) status = "Day " + std::to_string(index + 1) + " of " + std::to_string(events.size());
    return {std::move(status), false, true};
}
