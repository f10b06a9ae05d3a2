#pragma once

#include <array>
#include <cstdint>

#include "ui/tab_bar.hpp"

enum class DeckMenuBarPage : std::int32_t { DECK = 0, POWERUPS = 1 };

// The deck screens' tabs: the deck and the power-up catalog.
class DeckMenuBar : public TabBarOf<DeckMenuBar, DeckMenuBarPage> {
public:
    static const std::array<Tab, 2> kTabs;
};
