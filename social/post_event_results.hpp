#pragma once

#include <cstdint>

#include "protocol/serializer_messages_contests.hpp"
#include "shell/placeholder_screen.hpp"

// The result sheet of one scored game, for now a placeholder. It is pushed over the current
// screen, so its way back pops instead of going home.
class PostEventResults : public PlaceholderScreen {
public:
    static PostEventResults* create() { return createScreen<PostEventResults>(); }

    bool init() override { return setUpPlaceholder("PostEventResults", Invites::Declined, BackButton::Pop); }

    // Asks for the game's summary (40).
    void setGame(int id) {
        gameId = id;
        torvinet::packet request;
        Serializer::gameSummaryReq(true, request, gameId);
        Global::send(request);
    }

    std::int32_t getGameId() const { return gameId; }

private:
    std::int32_t gameId = 0;
};
