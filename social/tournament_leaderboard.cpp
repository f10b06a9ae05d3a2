/*
 * Builds the standings screen of one tournament on top of the shared board: init() sets up the
 * board, draws the title art and the top bar, then adds the list and asks for the standings.
 * Replies arrive later through processNetwork(), which hands the packet straight to
 * drawStandings().
 */
#include "social/tournament_leaderboard.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "foundation/analytics.hpp"
#include "social/leaderboard_widgets.hpp"
#include "social/team_widgets.hpp"
#include "social/tournament_details.hpp"
#include "ui/user_details.hpp"

using namespace LeaderboardWidgets;
using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavTournamentLeaderboard = 23;

}  // namespace

TournamentLeaderboard* TournamentLeaderboard::create(const MatchmakeKey& key, std::int32_t tournamentId) {
    return createScreen<TournamentLeaderboard>(key, tournamentId);
}

bool TournamentLeaderboard::init(const MatchmakeKey& tournament, std::int32_t id) {
    if (!setUpBoard({"RESULTS PENDING ... UPDATED BY 6AM EST DAILY", {930, 1670}})) return false;
    key = tournament;
    tournamentId = id;
    const float middle = visibleSize.width / 2;
    addSprite(*this, "tournament_leaderboard.png", {middle, 830});
    addText(*this, "LEADERBOARD", 60, {middle, 1660});
    addText(*this, "(updated once daily by 6AM)", 30, {middle, 1625});
    if (UserDetails* wallet = UserDetails::create(false, true, true, true, false)) addChild(wallet);
    // The callback reads key when the button is tapped, not now, so the details screen reopens for
    // the tournament stored above.
    addBoardBackButton(*this, {120, 1670}, [this] { Global::replaceScene(TournamentDetails::create(key)); });
    addList();
    askForStandings();
    Analytics::navigate(kNavTournamentLeaderboard);
    return true;
}

void TournamentLeaderboard::processNetwork(torvinet::packet& packet) { drawStandings(packet); }
