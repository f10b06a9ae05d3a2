/*
 * Fills the deck bar's table of two tabs, tying each page to a function that opens its route.
 */
#include "ui/deck_menu_bar.hpp"

#include "client/global.hpp"

namespace {

void openDeck() { Global::routes.deck.open(); }
void openCatalog() { Global::routes.catalog.open(); }

}  // namespace

const std::array<TabBar::Tab, 2> DeckMenuBar::kTabs{{
    tab(DeckMenuBarPage::DECK, "deck_button", &openDeck),
    tab(DeckMenuBarPage::POWERUPS, "deck_powerups_button", &openCatalog),
}};
