#pragma once

#include <cstdint>

// One-byte enumerations that key the game's tables and travel in records. The server may send
// any value 0-255, so every enumeration has a fixed underlying type and readers of tables go
// through the guarded lookups of constants_lookup.hpp.

// The user's rank, also the challenge level of a game.
enum class UserRank : std::uint8_t { ROOKIE, SEMI_PRO, PRO, ALL_PRO, ELITE, MVP, EXPERT, MASTER, LEGEND, HOF, GOAT };

// A card's star group, from its level.
enum class CardTier : std::uint8_t { FLAT, BRONZE, SILVER, GOLD, EMERALD, SAPPHIRE, RUBY };

// An athlete's star rating, 1 to 5.
enum class PlayerTier : std::uint8_t {};

enum class PlayerPosition : std::uint8_t { NONE, GUARD, FORWARD, CENTER };

enum class Sport : std::uint8_t { NBA = 1, MLB = 2, NFL = 3 };

enum class RewardType : std::uint8_t { NONE, TROPHIES, COINS, STACKS, TICKETS };

// 3 is never used; 4 only has a slot unlock time.
enum class CardPackType : std::uint8_t { RARE = 0, UNCOMMON = 1, COMMON = 2, EPIC = 5, LEGENDARY = 6 };

enum class CrateType : std::uint8_t { NONE, BAG, CASE, CHEST };

// Auction weapons; 2 and 8 are weapon types without a card picture.
enum class PowerupType : std::uint8_t {
    NONE = 0,
    FREEZEOUT = 1,
    PICKPOCKET = 3,
    SLOWMO = 4,
    BOOST = 5,
    FIFTY_BUCKS = 6,
    FIVE_ENERGY = 7,
    BUZZERBEATER = 9,
    SHIELD = 10,
};

// Answer to a played weapon: below REFUSED it was played.
enum class PowerupResp : std::uint8_t { PLAYED, PLAYED_NO_EFFECT, REFUSED };

// Unscoped because the enumerators carry their own prefix, as the screens write them.
enum GameStyle : std::uint8_t {
    GAME_STYLE_UNKNOWN = 0,
    GAME_STYLE_EXHIBITION = 1,
    GAME_STYLE_FRIENDLY = 2,
    GAME_STYLE_TUTORIAL = 3,
    GAME_STYLE_TOURNAMENT = 4,
    GAME_STYLE_HEAD_TO_HEAD = 5,
};

// A/B test numbers; their meaning was never recorded.
enum class abTestTypes : std::uint8_t {};
