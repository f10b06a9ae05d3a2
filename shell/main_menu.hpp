#pragma once

#include "foundation/rewards.hpp"
#include "shell/placeholder_screen.hpp"

// The home screen, for now a placeholder that already makes the requests of the real one as it
// starts: the home data (44) and the device details (73).
class MainMenu : public PlaceholderScreen {
public:
    static MainMenu* create();

    bool init() override;

    // What a screen just paid out; shown on the placeholder until the top bar can blink it.
    void showRewards(Rewards reward);
};
