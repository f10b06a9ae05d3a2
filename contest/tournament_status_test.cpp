/*
 * Checks how the current event is found from its id and how the tournament page treats the stored
 * eligibility flag, which one variable carries through successive calls.
 */
#include "contest/tournament_status.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TournamentCurrentEvent, IsTheEventOfTheCurrentIdWithItsPositionOrAnEmptyEvent) {
    Tournament tournament;
    tournament.events = {{71, "2026-03-04", 1, 7, 1, 0}, {72, "2026-03-05", 1, 7, 1, 0}, {73, "2026-03-06", 1, 7, 1, 0}};
    const struct {
        std::int32_t currentId;
        // Id 0 gives index 0, while 99, which matches no event, gives 3, the number of events.
        std::int32_t eventId;
        std::size_t index;
    } cases[] = {{72, 72, 1}, {73, 73, 2}, {0, 0, 0}, {99, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentId);
        tournament.currentEventId = c.currentId;
        // Stale values show that both outputs are overwritten even when no event matches.
        Event event{5, "stale", 1, 1, 1, 1};
        std::size_t index = 42;
        getCurrentEvent(tournament, event, index);
        EXPECT_EQ(event.id, c.eventId);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(event.name.empty(), c.eventId == 0);
    }
}

TEST(TournamentPage, EligibilityOnceEarnedIsKeptAndNeverTakenBack) {
    Tournament tournament;
    tournament.id = 9;
    tournament.events = {{72, "2026-03-05", 1, 7, 3600, 0}};
    tournament.currentEventId = 72;
    bool eligible = false;
    // 39 is one trophy short of the threshold; 40 reaches it exactly.
    EXPECT_EQ(tournamentPage(tournament, 72, 0, 39, eligible).status, "EARN 40 TROPHIES TO PLAY");
    EXPECT_FALSE(eligible);
    EXPECT_TRUE(tournamentPage(tournament, 72, 0, 40, eligible).playable);
    EXPECT_TRUE(eligible);
    // With the flag already on, 0 trophies no longer matter.
    EXPECT_TRUE(tournamentPage(tournament, 72, 0, 0, eligible).playable);
    EXPECT_TRUE(eligible);
    tournament.id = 0;
    EXPECT_EQ(tournamentPage(tournament, 72, 0, 0, eligible).status, "NEXT TOURNAMENT TBA");
    EXPECT_TRUE(eligible) << "a tournament that is not running says nothing about the user";
}

}  // namespace
