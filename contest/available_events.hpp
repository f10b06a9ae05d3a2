#pragma once

#include "protocol/serializer_messages_social.hpp"
#include "protocol/wire_records_contest.hpp"
#include "shell/placeholder_screen.hpp"

// The game-mode chooser, for now a placeholder that keeps its contest key and already asks for
// the available tournament (82) as it starts.
class AvailableEvents : public PlaceholderScreen {
public:
    static AvailableEvents* create(const MatchmakeKey& key) { return createScreen<AvailableEvents>(key); }

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest) {
        if (!setUpPlaceholder("AvailableEvents", Invites::Offered)) return false;
        key = contest;
        torvinet::packet request;
        bool fromDetails = false;
        Serializer::availableTournamentReq(true, request, fromDetails);
        Global::send(request);
        return true;
    }

    const MatchmakeKey& getKey() const { return key; }

private:
    MatchmakeKey key;
};
