#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/rewards.hpp"
#include "protocol/wire_records_prizes.hpp"

// What a reveal and the pack store read off the packs the server sends. Server values are
// arbitrary: sums saturate, levels are clamped and pack types outside the tables are logged.

// Moves every card out of the packs, in pack order and then card order; the packs keep their
// currencies, so a reveal holds each card once.
std::vector<Card> takePackCards(std::vector<CardPack>& packs);
// The currencies of all packs added up per type.
Rewards packRewardTotals(const std::vector<CardPack>& packs);

// XP that a duplicate of the card adds for a user of the rank.
int duplicateBonus(const Card& card, UserRank rank);
// The XP the card had before the bonus, for a duplicate; a new card arrives with XP 0.
int xpBeforeBonus(const Card& card, int bonus);
// "XP into the level/span of the level" for a level clamped to 1..30, "MAX LEVEL!" at 30.
std::string levelProgress(std::uint8_t level, int xp);

// The pack's closed picture; empty, and logged when the type is unknown, for a type without one.
std::string packPicture(CardPackType type);
// The colour word of a pack offer: "RED", "BLUE", "GREEN", "PURPLE", "ORANGE".
std::string packColourWord(CardPackType type);
