#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_events.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/rewards.hpp"

// A prize of one of three kinds: a card, packs or a currency.
struct AnyPrize {
    static constexpr std::uint8_t kKindCurrency = 4;

    // Number of packs, or the currency amount.
    std::int32_t amount = 0;
    // Proto id 0: not a card prize.
    CardProto card;
    std::uint8_t cardExtra = 0;
    // The CardPackType of a pack prize; kKindCurrency for a currency prize.
    std::uint8_t kind = kKindCurrency;
    // The RewardType of a currency prize.
    std::uint8_t resource = 0;
};

// What kind of prize an AnyPrize is; leads the prize on the wire and picks its picture.
enum class AnyPrizeType : std::uint8_t { CARD = 0, PACKS = 1, COINS = 2, STACKS = 3, OTHER_CURRENCY = 5 };

AnyPrizeType anyPrizeType(const AnyPrize& prize);

// A prize of a tournament's prize table.
struct TournamentPrize {
    AnyPrize prize;
    std::int32_t value = 0;
    // Shown as "TOP" and the bound.
    std::int32_t rankBound = 0;
};

struct CardPack {
    UserRank rank = UserRank::ROOKIE;
    CardPackType type = CardPackType::RARE;
    Rewards contents;
    std::vector<Card> cards;
};

// One of the home screen's timed pack slots.
struct CardPackSlot {
    std::int32_t slotId = 0;
    std::uint8_t empty = 0;
    std::uint8_t timed = 0;
    // Seconds left on the unlock timer.
    std::int64_t time = 0;
    CardPack pack;
};

// A limited offer of packs.
struct CardPackOffer {
    std::int32_t offerId = 0;
    std::uint8_t packCount = 0;
    CardPackType type = CardPackType::RARE;
    std::int32_t price = 0;  // stacks
    std::int64_t timeLeft = 0;
    std::uint8_t limit = 0;
};

// A catalog entry; owned is non-zero when the user has a card of this prototype.
struct CatalogCard : CardProto {
    std::uint8_t owned = 0;
};

struct TrainingSlot {
    std::int32_t slotId = 0;
    std::int32_t cost = 0;  // coins
    std::uint16_t duration = 0;  // seconds
    std::int32_t xpGain = 0;
    // 0: no card in training.
    std::int32_t cardId = 0;
    std::uint8_t locked = 0;
};

using TrainingSlotMap = ById<TrainingSlot>;

struct TournamentTier {
    std::int32_t id = 0;
    std::string name;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t participantCount = 0;
};

struct Tournament {
    std::int32_t id = 0;
    // One per tournament day.
    std::vector<Event> events;
    std::int32_t currentEventId = 0;
    std::vector<TournamentTier> tiers;
    std::int32_t userTierId = 0;
};

// The tournament's current event: a copy of the event whose id is the current event id, and
// its position among the events. A current id of 0 gives an empty event at index 0; an id that
// no event has gives an empty event at index events.size().
void getCurrentEvent(const Tournament& tournament, Event& event, std::size_t& index);

// One row of a tournament leaderboard.
struct TournamentLineEntry {
    std::int32_t score = 0;
    std::int32_t place = 0;
    std::int32_t userId = 0;
    std::string userName;
};
