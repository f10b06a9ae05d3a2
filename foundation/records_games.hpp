#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_events.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/records_lots.hpp"
#include "foundation/records_users.hpp"
#include "foundation/rewards.hpp"

struct PlayerPick {
    std::int32_t userId = 0;
    Card card;
};

// Whom a weapon is aimed at; the auction screen fills the weapon's value from it.
enum class PowerupTarget : std::uint8_t { INVALID = 0, SELF = 1, OPPONENT = 2, NONE = 3, LOT = 4, CHOSEN_LOT = 5 };

// One weapon card played in an auction.
struct Powerup {
    std::int32_t userId = 0;
    PowerupType type{};
    // A user id or a lot id, by the target kind, or what the server returned for it.
    std::int32_t value = 0;

    Powerup() = default;
    Powerup(std::int32_t userId, PowerupType type, std::int32_t value);

    PowerupTarget getTargetType() const;

    // Weapons that stay in effect for a while.
    static bool hasDuration(PowerupType type);
    static bool succeeded(PowerupResp response);
    static bool failed(PowerupResp response);
};

// One player inside a game; the game keeps gamers by the user's id.
struct Gamer {
    User user;
    std::int32_t coins = 0;
    std::uint8_t energy = 0;
    std::uint8_t openSlots = 0;
    std::set<PowerupType> deck;
    std::set<PowerupType> hand;
    PowerupType onDeck{};
    std::vector<Card> cards;
    // The lots this player has won.
    ById<Lot> lots;
    std::uint8_t entry = 0;
    // Non-zero when a tournament game was entered with the free play rather than tickets.
    std::uint8_t freePlay = 0;
};

// A live auction draft or an offline pick game.
struct Game {
    Event event;
    GameStyle style = GAME_STYLE_UNKNOWN;
    std::int32_t gameId = 0;
    ById<Lot> lots;
    ById<Gamer> gamers;
    // Per round of the pick game: the first and then the second picker's pick.
    std::vector<std::pair<PlayerPick, PlayerPick>> roundResults;
    // Weapons in effect, kept by the auction screen only.
    std::vector<Powerup> powerups;
    ById<LotDetails> lotDetails;
};

// One player's result in a finished game.
struct UserGameSummary {
    static constexpr std::uint8_t kNotPlaced = 255;

    User user;
    std::vector<LotQuick> lots;
    std::uint8_t place = kNotPlaced;
    float points = 0;
    // Shown when 1 or more.
    std::int32_t mark = 0;
    Rewards rewards;
    UserRank challengeLevel{};
};

struct GameSummary {
    std::int32_t gameId = 0;
    GameStyle style = GAME_STYLE_UNKNOWN;
    Event event;
    std::int64_t time = 0;
    // Kept by the client only.
    std::uint8_t localFlag = 0;
    ById<UserGameSummary> users;
};
