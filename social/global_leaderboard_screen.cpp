#include "social/global_leaderboard_screen.hpp"

#include "protocol/serializer_messages_social.hpp"

void GlobalLeaderboardScreen::writeStartRequest(torvinet::packet& request) {
    bool local = true;
    Serializer::leaderboardReq(true, request, local);
}
