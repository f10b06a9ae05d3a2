/*
 * Finds out which tournament ended last and shows its standings, in two round trips. The screen
 * draws its fixed parts and sends the first question in init; processNetwork takes the id and end
 * date from the reply and then asks for the standings, which drawStandings picks out of a later
 * packet. The inherited tournamentId links the two steps.
 */
#include "social/global_tournament_leaderboard_screen.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "foundation/analytics.hpp"
#include "foundation/util_time.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "social/leaderboard_widgets.hpp"
#include "social/team_widgets.hpp"
#include "ui/results_menu_bar.hpp"

using namespace LeaderboardWidgets;
using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavLastTournament = 27;

}  // namespace

GlobalTournamentLeaderboardScreen* GlobalTournamentLeaderboardScreen::create() {
    return createScreen<GlobalTournamentLeaderboardScreen>();
}

bool GlobalTournamentLeaderboardScreen::init() {
    if (!setUpBoard({"NO COMPLETED TOURNAMENTS. CHECK BACK LATER.", {930, 1715}})) return false;
    const float middle = visibleSize.width / 2;
    addBoardTabBar(*this, ResultsMenuBarPage::TOURNAMENT);
    addSprite(*this, "tournament_leaderboard.png", {middle, 830});
    addText(*this, "LAST TOURNAMENT", 60, {middle, kTitleY});
    addBoardBackButton(*this, {100, 1715}, [] { Global::routes.home.open({}); });
    addList();
    torvinet::packet ask;
    Serializer::lastCompletedTournamentReq(true, ask);
    Global::send(ask);
    Analytics::navigate(kNavLastTournament);
    return true;
}

void GlobalTournamentLeaderboardScreen::processNetwork(torvinet::packet& packet) {
    // drawStandings is offered the packet first, and its true ends the handling; only the reply to
    // init's question goes on from here.
    if (drawStandings(packet) || packet.id != ID_LAST_COMPLETED_TOURNAMENT) return;
    std::string endDate;
    // Has to come before askForStandings, which is passed no id; this call stores it in
    // tournamentId.
    Serializer::lastCompletedTournamentResp(false, packet, tournamentId, endDate);
    setTitle(endDate);
    // Also without a completed tournament (id 0): its empty standings say so.
    askForStandings();
}

void GlobalTournamentLeaderboardScreen::setTitle(const std::string& date) {
    if (date.empty()) return;
    // A second call with a date adds another label and leaves the earlier one in place. The line
    // sits 35 below the title, at 1675 against 1710.
    addText(*this, "(ended " + Util::shortDate(date) + ")", 30, {visibleSize.width / 2, 1675});
}
