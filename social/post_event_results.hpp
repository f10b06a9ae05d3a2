#pragma once

#include <cstdint>

#include "ui/placeholder_screen.hpp"

// The result sheet of one scored game, for now a placeholder. It is pushed over the current
// screen, so its way back pops instead of going home.
class PostEventResults : public PlaceholderScreen {
public:
    static PostEventResults* create();
    bool init() override;

    // Asks for the game's summary (40).
    void setGame(int id);
    std::int32_t getGameId() const { return gameId; }

private:
    std::int32_t gameId = 0;
};
