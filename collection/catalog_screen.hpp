#pragma once

#include "ui/placeholder_screen.hpp"

// The catalog of power-ups, for now a placeholder.
class CatalogScreen : public SimplePlaceholder<CatalogScreen> {
public:
    static constexpr std::string_view kName = "CatalogScreen";
    static constexpr Invites kInvites = Invites::Offered;
};
