#include "social/team_leaderboard_screen.hpp"

#include "protocol/serializer_messages_social.hpp"

void TeamLeaderboardScreen::writeStartRequest(torvinet::packet& request) {
    bool local = true;
    Serializer::teamLeaderboardReq(true, request, local);
}
