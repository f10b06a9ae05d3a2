#pragma once

#include "ui/placeholder_screen.hpp"

// The signed-in user's own profile, for now a placeholder.
class UserProfile : public SimplePlaceholder<UserProfile> {
public:
    static constexpr std::string_view kName = "UserProfile";
    static constexpr Invites kInvites = Invites::Offered;
};
