/*
 * Ties each deck page to its button and to the screen that the tab opens.
 */
#include "shell/deck_menu_bar.hpp"

#include "collection/catalog_screen.hpp"
#include "collection/deck_player_screen.hpp"

const std::array<TabBar::Tab, 2> DeckMenuBar::kTabs{{
    tab(DeckMenuBarPage::DECK, "deck_button", &openScreen<DeckPlayerScreen>),
    tab(DeckMenuBarPage::POWERUPS, "deck_powerups_button", &openScreen<CatalogScreen>),
}};
