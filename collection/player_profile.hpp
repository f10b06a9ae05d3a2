#pragma once

#include "ui/placeholder_screen.hpp"

// Another user's profile and deck, for now a placeholder.
class PlayerProfile : public SimplePlaceholder<PlayerProfile> {
public:
    static constexpr std::string_view kName = "PlayerProfile";
    static constexpr Invites kInvites = Invites::Offered;
};
