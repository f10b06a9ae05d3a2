#pragma once

#include "ui/placeholder_screen.hpp"

// The card-training slots, for now a placeholder.
class Training : public SimplePlaceholder<Training> {
public:
    static constexpr std::string_view kName = "Training";
    static constexpr Invites kInvites = Invites::Declined;
};
