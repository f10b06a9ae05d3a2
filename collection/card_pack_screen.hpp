#pragma once

#include <cstdint>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "protocol/wire_records_prizes.hpp"
#include "shell/placeholder_screen.hpp"

// Where the pack reveal goes after its last card.
enum class CardPackPage : std::uint8_t { SHOP = 0, HOME_SERVER_PACKS = 2, HOME = 3 };

// The pack reveal, for now a placeholder that keeps what it was given and the cards it would
// reveal, every pack's in pack order.
class CardPackScreen : public PlaceholderScreen {
public:
    static CardPackScreen* create(const std::vector<CardPack>& packs, CardPackType type, CardPackPage page,
                                  UserRank rank) {
        return createScreen<CardPackScreen>(packs, type, page, rank);
    }

    using NetworkedLayer::init;
    bool init(const std::vector<CardPack>& given, CardPackType type, CardPackPage page, UserRank rank) {
        if (!setUpPlaceholder("CardPackScreen", Invites::Declined)) return false;
        packs = given;
        packType = type;
        returnPage = page;
        userRank = rank;
        for (const CardPack& pack : packs) cards.insert(cards.end(), pack.cards.begin(), pack.cards.end());
        return true;
    }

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
