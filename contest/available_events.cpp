#include "contest/available_events.hpp"

#include "protocol/serializer_messages_social.hpp"

AvailableEvents* AvailableEvents::create(const MatchmakeKey& key) { return createScreen<AvailableEvents>(key); }

bool AvailableEvents::init(const MatchmakeKey& contest) {
    if (!setUpPlaceholder("AvailableEvents", Invites::Offered)) return false;
    key = contest;
    torvinet::packet request;
    bool fromDetails = false;
    Serializer::availableTournamentReq(true, request, fromDetails);
    Global::send(request);
    return true;
}
