/*
 * Fills the route table's entries for the collection with functions that build its screens, so
 * that a caller can open one through the table without including its class. Screens that need no
 * extra work register their create function directly; the others go through a small adapter that
 * passes arguments on or sets the new screen up.
 */
#include "collection/collection_routes.hpp"

#include "collection/card_pack_home_screen.hpp"
#include "collection/card_pack_screen.hpp"
#include "collection/catalog_screen.hpp"
#include "collection/crate_collect.hpp"
#include "collection/deck_player_screen.hpp"
#include "collection/player_profile.hpp"
#include "collection/shop_screen.hpp"
#include "collection/training.hpp"

namespace {

NetworkedLayer* openShop(ShopOpening opening) {
    ShopScreen* shop = ShopScreen::create();
    if (!shop) return nullptr;
    // These settings go onto a finished screen, after create has succeeded; a failed create has
    // already handed null to the caller.
    shop->openAtEnd = opening == ShopOpening::AT_END;
    if (opening == ShopOpening::WATCH_VIDEO) shop->startWatchAds();
    return shop;
}

}  // namespace

void registerCollectionRoutes(ScreenRoutes& routes) {
    routes.shop.registerScreen(openShop);
    routes.deck.registerScreen(&DeckPlayerScreen::create);
    routes.catalog.registerScreen(&CatalogScreen::create);
    routes.packStore.registerScreen(&CardPackHomeScreen::create);
    // The adapter takes the packs by value and moves them on, sparing a second copy of every card.
    routes.packReveal.registerScreen(
        [](std::vector<CardPack> packs, CardPackType type, CardPackPage page, UserRank rank) -> NetworkedLayer* {
            return CardPackScreen::create(std::move(packs), type, page, rank);
        });
    // CrateCollect::create is overloaded; the lambda picks the overload that also starts the
    // replay with the finished events.
    routes.eventCollection.registerScreen(
        [](const EventSummaries& finished) -> NetworkedLayer* { return CrateCollect::create(finished); });
    routes.training.registerScreen(&Training::create);
    routes.playerProfile.registerScreen(&PlayerProfile::create);
}
