#pragma once

#include "ui/placeholder_screen.hpp"

// The team search, for now a placeholder that already starts the search with an empty text,
// the server's default list (47).
class TeamSearch : public SimplePlaceholder<TeamSearch> {
public:
    static constexpr std::string_view kName = "TeamSearch";
    static constexpr Invites kInvites = Invites::Offered;

    static void writeStartRequest(torvinet::packet& request);
};
