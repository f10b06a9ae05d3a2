#include "contest/preselection.hpp"

#include "protocol/serializer_messages_contests.hpp"

Preselection* Preselection::create(const MatchmakeKey& key) { return createScreen<Preselection>(key); }

bool Preselection::init(const MatchmakeKey& contest) {
    if (!setUpPlaceholder("Preselection", Invites::Declined)) return false;
    key = contest;
    torvinet::packet request;
    Serializer::preselectReq(true, request, key.eventId);
    Global::send(request);
    return true;
}
