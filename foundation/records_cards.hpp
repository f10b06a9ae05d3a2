#pragma once

#include <cstdint>
#include <string>

#include "foundation/constants_enums.hpp"

// An athlete; its id is called the lot id everywhere, also outside auctions.
struct LotBase {
    static constexpr std::uint8_t kFlagFreeAgent = 1 << 0;
    static constexpr std::uint8_t kFlagUnavailable = 1 << 2;

    std::int32_t lotId = 0;
    std::int32_t teamId = 0;
    std::string firstName;
    std::string lastName;
    PlayerTier tier{};
    PlayerPosition position{};
    std::uint8_t flags = 0;
};

// One athlete as a collectable; proto id 0 means no card.
struct CardProto {
    std::int32_t protoId = 0;
    std::int32_t secondValue = 0;
    std::string teamAbbreviation;
    UserRank unlockRank{};
    LotBase athlete;
};

// A card owned by a user.
struct Card : CardProto {
    std::uint32_t cardId = 0;
    std::uint8_t level = 0;
    // Seconds left at the moment the card was fetched.
    std::int64_t coolDown = 0;
    std::int32_t xp = 0;
    // Non-zero while the card sits in a training slot.
    std::uint32_t training = 0;
};
