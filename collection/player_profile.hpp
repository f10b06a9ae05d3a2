#pragma once

#include <cstdint>

#include "client/route_arguments.hpp"
#include "ui/placeholder_screen.hpp"

// Another user's profile, for now a placeholder that asks for the user (62) as it starts and
// whose back button returns to where it was opened from.
class PlayerProfile : public PlaceholderScreen {
public:
    static PlayerProfile* create(std::int32_t userId, PlayerProfilePage page);

    using NetworkedLayer::init;
    bool init(std::int32_t userId, PlayerProfilePage page);

    std::int32_t getUserId() const { return profileUserId; }
    PlayerProfilePage getReturnPage() const { return returnPage; }

private:
    void addBackButton();
    void goBack() const;

    std::int32_t profileUserId = 0;
    PlayerProfilePage returnPage = PlayerProfilePage::GLOBAL_LEADERBOARD;
};
