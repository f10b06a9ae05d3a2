#include "social/global_tournament_leaderboard_screen.hpp"

#include "protocol/serializer_messages_social.hpp"

void GlobalTournamentLeaderboardScreen::writeStartRequest(torvinet::packet& request) {
    Serializer::lastCompletedTournamentReq(true, request);
}
