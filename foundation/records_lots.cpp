/*
 * Finds an athlete's game in a day's list and turns it round when the athlete's team is named as
 * the opponent.
 */
#include "foundation/records_lots.hpp"

namespace {

const std::string kAway = "@";
const std::string kHome = "V";

}  // namespace

TimedMatchup TimedMatchup::swap() const {
    TimedMatchup swapped{time, matchup};
    std::swap(swapped.matchup.team, swapped.matchup.opponent);
    std::swap(swapped.matchup.teamId, swapped.matchup.opponentTeamId);
    // Any venue other than "@" counts as home, so even an unknown "?" becomes "@".
    swapped.matchup.venue = matchup.venue == kAway ? kHome : kAway;
    return swapped;
}

TimedMatchup TimedMatchup::lotMatchup(const LotBase& athlete, const std::vector<TimedMatchup>& matchups) {
    for (const auto& entry : matchups) {
        if (entry.matchup.teamId == athlete.teamId) return entry;
        if (entry.matchup.opponentTeamId == athlete.teamId) return entry.swap();
    }
    return {};
}
