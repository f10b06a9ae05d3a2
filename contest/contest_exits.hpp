#pragma once

#include "protocol/wire_records_contest.hpp"

class NetworkedLayer;

// The screens of other folders that the contest screens open. Each replaces the current
// screen; a screen that cannot be made leaves the current one, with an error in the log.
namespace contest_exits {

void openHome();
void openShop();
// The chat on its team page.
void openTeamChat();
void openTournamentDetails(const MatchmakeKey& key);

}  // namespace contest_exits
