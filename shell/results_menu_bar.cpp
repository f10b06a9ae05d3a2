/*
 * Fills the results bar's table, pairing each page with a picture name and the function that opens
 * its screen. Page NONE has no entry, so no tab matches it.
 */
#include "shell/results_menu_bar.hpp"

#include "social/global_leaderboard_screen.hpp"
#include "social/global_tournament_leaderboard_screen.hpp"
#include "social/team_leaderboard_screen.hpp"

const std::array<TabBar::Tab, 3> ResultsMenuBar::kTabs{{
    tab(ResultsMenuBarPage::TOP_PLAYERS, "leaderboard_tb_topplayers", &openScreen<GlobalLeaderboardScreen>),
    tab(ResultsMenuBarPage::TOP_SQUADS, "leaderboard_tb_topsquads", &openScreen<TeamLeaderboardScreen>),
    tab(ResultsMenuBarPage::TOURNAMENT, "leaderboard_tb_tournament", &openScreen<GlobalTournamentLeaderboardScreen>),
}};
