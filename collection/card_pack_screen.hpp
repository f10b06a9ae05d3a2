#pragma once

#include <vector>

#include "client/route_arguments.hpp"
#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_prizes.hpp"
#include "ui/placeholder_screen.hpp"

// The pack reveal, for now a placeholder that keeps what it was given and the cards it would
// reveal, every pack's in pack order.
class CardPackScreen : public PlaceholderScreen {
public:
    // Takes the packs by value: a reply's packs move in rather than being copied.
    static CardPackScreen* create(std::vector<CardPack> packs, CardPackType type, CardPackPage page, UserRank rank);

    using NetworkedLayer::init;
    bool init(std::vector<CardPack>&& given, CardPackType type, CardPackPage page, UserRank rank);

    const std::vector<CardPack>& getPacks() const { return packs; }
    // Gathered when asked, so that the cards are held once, in their packs.
    std::vector<Card> getCards() const {
        std::vector<Card> cards;
        for (const CardPack& pack : packs) cards.insert(cards.end(), pack.cards.begin(), pack.cards.end());
        return cards;
    }
    CardPackType getPackType() const { return packType; }
    CardPackPage getReturnPage() const { return returnPage; }
    UserRank getUserRank() const { return userRank; }

private:
    std::vector<CardPack> packs;
    CardPackType packType = CardPackType::RARE;
    CardPackPage returnPage = CardPackPage::SHOP;
    UserRank userRank = UserRank::ROOKIE;
};
