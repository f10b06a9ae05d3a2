#pragma once

#include <cstdint>
#include <vector>

#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

// One collected tournament prize with what it brought: the Card of a card prize, the packs of a
// pack prize. Each prize keeps its own, so that a reply with several prizes loses none.
struct CollectedPrize {
    TournamentPrize prize;
    Card card;
    std::vector<CardPack> packs;
};

// Sub-commands of the moderation message (79).
inline constexpr std::uint8_t kAdminDeleteChatMsg = 1;
inline constexpr std::uint8_t kAdminMuteUser = 2;
