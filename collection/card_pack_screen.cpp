#include "collection/card_pack_screen.hpp"

CardPackScreen* CardPackScreen::create(const std::vector<CardPack>& packs, CardPackType type, CardPackPage page,
                                       UserRank rank) {
    return createScreen<CardPackScreen>(packs, type, page, rank);
}

bool CardPackScreen::init(const std::vector<CardPack>& given, CardPackType type, CardPackPage page, UserRank rank) {
    if (!setUpPlaceholder("CardPackScreen", Invites::Declined)) return false;
    packs = given;
    packType = type;
    returnPage = page;
    userRank = rank;
    for (const CardPack& pack : packs) cards.insert(cards.end(), pack.cards.begin(), pack.cards.end());
    return true;
}
