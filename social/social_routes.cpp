/*
 * Ties the social route entries to the functions that create their screens, so that code which
 * knows only ScreenRoutes can open them. Where a create function already takes what the route
 * passes, it is registered directly. The two helpers serve screens that get their data by a
 * separate call after creation.
 */
#include "social/social_routes.hpp"

#include "social/global_chat.hpp"
#include "social/global_leaderboard_screen.hpp"
#include "social/global_tournament_leaderboard_screen.hpp"
#include "social/post_event_progress.hpp"
#include "social/post_event_results.hpp"
#include "social/team_leaderboard_screen.hpp"
#include "social/team_overview.hpp"
#include "social/team_search.hpp"
#include "social/tournament_collect.hpp"
#include "social/tournament_details.hpp"
#include "social/user_profile.hpp"

namespace {

// The ranks are set before the popup is handed over. If creation fails, the null is passed on.
NetworkedLayer* rankProgressOf(UserRank previous, UserRank current) {
    PostEventProgress* popup = PostEventProgress::create();
    if (popup) popup->setTrophies(previous, current);
    return popup;
}

// setGame also makes the sheet request that game's summary, so it belongs to opening the sheet.
NetworkedLayer* resultSheetOf(std::int32_t gameId) {
    PostEventResults* sheet = PostEventResults::create();
    if (sheet) sheet->setGame(gameId);
    return sheet;
}

}  // namespace

void registerSocialRoutes(ScreenRoutes& routes) {
    routes.chat.registerScreen([](ChatPage page) -> NetworkedLayer* { return GlobalChat::create(page); });
    routes.teamOverview.registerScreen(&TeamOverview::create);
    routes.teamSearch.registerScreen(&TeamSearch::create);
    routes.playerLeaderboard.registerScreen(&GlobalLeaderboardScreen::create);
    routes.teamLeaderboard.registerScreen(&TeamLeaderboardScreen::create);
    routes.lastTournamentLeaderboard.registerScreen(&GlobalTournamentLeaderboardScreen::create);
    routes.userProfile.registerScreen(&UserProfile::create);
    routes.tournamentPrizes.registerScreen(&TournamentCollect::create);
    routes.resultSheet.registerScreen(resultSheetOf);
    routes.tournament.registerScreen(&TournamentDetails::create);
    routes.rankProgress.registerScreen(rankProgressOf);
}
