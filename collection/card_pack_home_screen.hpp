#pragma once

#include "ui/placeholder_screen.hpp"

// The card-pack store, for now a placeholder.
class CardPackHomeScreen : public SimplePlaceholder<CardPackHomeScreen> {
public:
    static constexpr std::string_view kName = "CardPackHomeScreen";
    static constexpr Invites kInvites = Invites::Declined;
};
