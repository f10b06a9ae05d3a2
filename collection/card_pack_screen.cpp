#include "collection/card_pack_screen.hpp"

#include <utility>

CardPackScreen* CardPackScreen::create(std::vector<CardPack> packs, CardPackType type, CardPackPage page,
                                       UserRank rank) {
    return createScreen<CardPackScreen>(std::move(packs), type, page, rank);
}

bool CardPackScreen::init(std::vector<CardPack>&& given, CardPackType type, CardPackPage page, UserRank rank) {
    if (!setUpPlaceholder("CardPackScreen", Invites::Declined)) return false;
    packs = std::move(given);
    packType = type;
    returnPage = page;
    userRank = rank;
    return true;
}
