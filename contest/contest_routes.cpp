/*
 * Registers the create functions of the game-modes and lineup screens in their route entries.
 */
#include "contest/contest_routes.hpp"

#include "contest/available_events.hpp"
#include "contest/preselection.hpp"

void registerContestRoutes(ScreenRoutes& routes) {
    routes.gameModes.registerScreen(&AvailableEvents::create);
    routes.lineup.registerScreen(&Preselection::create);
}
