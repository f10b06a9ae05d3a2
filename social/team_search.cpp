#include "social/team_search.hpp"

#include <string>

#include "protocol/serializer_messages_social.hpp"

void TeamSearch::writeStartRequest(torvinet::packet& request) {
    std::string everyTeam;
    Serializer::teamSearchReq(true, request, everyTeam);
}
