#pragma once

#include "ui/coming_soon.hpp"

// The "COMING SOON" page under the home tab, with the leaderboard tabs on top and none of them
// pressed.
class ProgressScreen : public ComingSoon {
public:
    static ProgressScreen* create();

    bool init() override;
};
