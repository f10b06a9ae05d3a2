#include "social/tournament_collect.hpp"

#include "protocol/serializer_messages_social.hpp"

TournamentCollect* TournamentCollect::create(int tournamentId) { return createScreen<TournamentCollect>(tournamentId); }

bool TournamentCollect::init(int id) {
    if (!setUpPlaceholder("TournamentCollect", Invites::Offered)) return false;
    tournamentId = id;
    torvinet::packet request;
    Serializer::collectTournamentPrizeReq(true, request, tournamentId);
    Global::send(request);
    return true;
}
