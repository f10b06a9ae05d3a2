/*
 * Turns the packs, cards and pack types the server sends into what the reveal and the store
 * display. The functions keep no state of their own, and takePackCards alone changes its argument.
 * It leaves each pack's contents in place, so packRewardTotals gives the same sums before and
 * after it.
 */
#include "collection/card_pack_contents.hpp"

#include <algorithm>
#include <iterator>

#include "foundation/constants_economy.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/constants_names.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/saturating.hpp"
#include "foundation/tex.hpp"
#include "ui/player_card.hpp"

std::vector<Card> takePackCards(std::vector<CardPack>& packs) {
    if (packs.empty()) return {};
    // The first pack's storage moves whole and each later pack's is freed once moved, so the
    // cards are never held twice over.
    std::vector<Card> cards = std::move(packs.front().cards);
    for (auto pack = packs.begin() + 1; pack != packs.end(); ++pack) {
        cards.insert(cards.end(), std::make_move_iterator(pack->cards.begin()),
                     std::make_move_iterator(pack->cards.end()));
        // Swapping with a temporary gives up the storage too, which clear() would keep.
        std::vector<Card>().swap(pack->cards);
    }
    packs.front().cards.clear();
    return cards;
}

Rewards packRewardTotals(const std::vector<CardPack>& packs) {
    Rewards totals;
    for (const CardPack& pack : packs) totals += pack.contents;
    return totals;
}

int duplicateBonus(const Card& card, UserRank rank) { return kXPBoostsByPTier(card.athlete.tier, rank); }

// 500 XP with a bonus of 200 gives 300.
int xpBeforeBonus(const Card& card, int bonus) { return saturatingSubtract<std::int32_t>(card.xp, bonus); }

std::string levelProgress(std::uint8_t level, int xp) {
    constexpr int kMaxLevel = static_cast<int>(kCardXPLevels.size());
    // A level of 0 is shown as level 1 and one of 45 as level 30; the clamped value fits the cast
    // back to eight bits.
    return PlayerCard::getProgress(static_cast<std::uint8_t>(std::clamp<int>(level, 1, kMaxLevel)), xp);
}

std::string packPicture(CardPackType type) {
    std::string picture = lookup(Tex::kCardPackImg, type);
    // The empty name is still returned, so callers must cope with it.
    if (picture.empty()) gameLog().error("No picture for card pack type {}", static_cast<int>(type));
    return picture;
}

std::string packColourWord(CardPackType type) {
    // The colour table names the three standing packs only.
    switch (type) {
        case CardPackType::EPIC: return "PURPLE";
        case CardPackType::LEGENDARY: return "ORANGE";
        default: return lookup(kCardPackColours, type);
    }
}
