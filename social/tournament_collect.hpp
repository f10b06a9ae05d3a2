#pragma once

#include <cstdint>

#include "protocol/serializer_messages_social.hpp"
#include "shell/placeholder_screen.hpp"

// The prize collection of a finished tournament, for now a placeholder that already collects
// the prize (89).
class TournamentCollect : public PlaceholderScreen {
public:
    static TournamentCollect* create(int tournamentId) { return createScreen<TournamentCollect>(tournamentId); }

    using NetworkedLayer::init;
    bool init(int id) {
        if (!setUpPlaceholder("TournamentCollect", Invites::Offered)) return false;
        tournamentId = id;
        torvinet::packet request;
        Serializer::collectTournamentPrizeReq(true, request, tournamentId);
        Global::send(request);
        return true;
    }

    std::int32_t getTournamentId() const { return tournamentId; }

private:
    std::int32_t tournamentId = 0;
};
