#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/card_pack_screen.hpp"
#include "collection/collection_screen_test_support.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

// Packs, cards and node readings shared by the reveal's and the store's tests.
namespace card_pack_test {

inline CardPack pack(Rewards contents, std::vector<Card> cards, CardPackType type = CardPackType::UNCOMMON) {
    return {UserRank::PRO, type, std::move(contents), std::move(cards)};
}

inline Card card(std::uint32_t id, std::uint8_t level, int xp, int tier) {
    Card made;
    made.protoId = static_cast<std::int32_t>(100 + id);
    made.cardId = id;
    made.level = level;
    made.xp = xp;
    made.athlete.lotId = static_cast<std::int32_t>(500 + id);
    made.athlete.firstName = "Card";
    made.athlete.lastName = "Number" + std::to_string(id);
    made.athlete.tier = PlayerTier{static_cast<std::uint8_t>(tier)};
    made.athlete.position = PlayerPosition::GUARD;
    return made;
}

// A new card arrives with XP 0.
inline Card newCard(std::uint32_t id, int tier = 2) { return card(id, 1, 0, tier); }
// A duplicate arrives with its bonus already in its XP.
inline Card duplicate(std::uint32_t id, std::uint8_t level, int xp, int tier) { return card(id, level, xp, tier); }

// The text of the parent's label child with this text, "<none>" without one.
inline std::string labelNamedText(const engine::Node* parent, const std::string& text) {
    for (engine::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return text;
    return "<none>";
}

// The duplicate's XP count under the card, "<none>" for a new card.
inline std::string progressText(const CardPackScreen& reveal) {
    constexpr float kProgressY = 335;
    for (engine::Node* child : reveal.getCardLayer()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getPositionY() == kProgressY)
            return label->getString();
    return "<none>";
}

inline bool newCardMarkShown(const CardPackScreen& reveal) {
    for (engine::Node* child : reveal.getCardLayer()->getChildren())
        if (auto* mark = dynamic_cast<engine::Sprite*>(child); mark && mark->getPictureName() == "cardpack_newcard.png")
            return mark->isVisible();
    return false;
}

}  // namespace card_pack_test
