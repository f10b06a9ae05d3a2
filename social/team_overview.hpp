#pragma once

#include "ui/placeholder_screen.hpp"

// The own team, for now a placeholder that already asks for the team's details (51).
class TeamOverview : public SimplePlaceholder<TeamOverview> {
public:
    static constexpr std::string_view kName = "TeamOverview";
    static constexpr Invites kInvites = Invites::Offered;

    static void writeStartRequest(torvinet::packet& request);
};
