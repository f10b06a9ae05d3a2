#pragma once

#include "ui/placeholder_screen.hpp"

// The deck, for now a placeholder.
class DeckPlayerScreen : public SimplePlaceholder<DeckPlayerScreen> {
public:
    static constexpr std::string_view kName = "DeckPlayerScreen";
    static constexpr Invites kInvites = Invites::Offered;
};
