#include "social/tournament_details.hpp"

#include <string>

TournamentDetails* TournamentDetails::create(const MatchmakeKey& key) { return createScreen<TournamentDetails>(key); }

bool TournamentDetails::init(const MatchmakeKey& tournament) {
    if (!setUpPlaceholder("TournamentDetails", Invites::Offered)) return false;
    key = tournament;
    showNote("event " + std::to_string(key.eventId));
    return true;
}
