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
    static CardPackScreen* create(const std::vector<CardPack>& packs, CardPackType type, CardPackPage page,
                                  UserRank rank);

    using NetworkedLayer::init;
    bool init(const std::vector<CardPack>& given, CardPackType type, CardPackPage page, UserRank rank);

    const std::vector<CardPack>& getPacks() const { return packs; }
    const std::vector<Card>& getCards() const { return cards; }
    CardPackType getPackType() const { return packType; }
    CardPackPage getReturnPage() const { return returnPage; }
    UserRank getUserRank() const { return userRank; }

private:
    std::vector<CardPack> packs;
    std::vector<Card> cards;
    CardPackType packType = CardPackType::RARE;
    CardPackPage returnPage = CardPackPage::SHOP;
    UserRank userRank = UserRank::ROOKIE;
};
