/*
 * Ties each leaderboard tab to its page value, its picture name and the function that opens its
 * screen.
 */
#include "ui/results_menu_bar.hpp"

#include "client/global.hpp"

namespace {

// The route is looked up when the function runs, so the table can be built before any screen is
// registered.
void openPlayers() { Global::routes.playerLeaderboard.open(); }
void openSquads() { Global::routes.teamLeaderboard.open(); }
void openTournament() { Global::routes.lastTournamentLeaderboard.open(); }

}  // namespace

const std::array<TabBar::Tab, 3> ResultsMenuBar::kTabs{{
    tab(ResultsMenuBarPage::TOP_PLAYERS, "leaderboard_tb_topplayers", &openPlayers),
    tab(ResultsMenuBarPage::TOP_SQUADS, "leaderboard_tb_topsquads", &openSquads),
    tab(ResultsMenuBarPage::TOURNAMENT, "leaderboard_tb_tournament", &openTournament),
}};
