#include "social/team_overview.hpp"

#include "protocol/serializer_messages_social.hpp"

void TeamOverview::writeStartRequest(torvinet::packet& request) {
    Serializer::teamDetailsReq(true, request);
}
