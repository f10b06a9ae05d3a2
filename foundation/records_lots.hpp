#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/records_cards.hpp"
#include "foundation/records_ids.hpp"

// A team's game of the day, seen from that team.
struct Matchup {
    std::string team;
    // "@" away, "V" home.
    std::string venue;
    std::string opponent;
    std::int32_t teamId = 0;
    std::int32_t opponentTeamId = 0;
};

struct TimedMatchup {
    std::string time;
    Matchup matchup;

    // The same game seen from the opponent's side.
    TimedMatchup swap() const;

    // The game of the athlete's team: the first entry naming the team, from whichever side;
    // an empty matchup when none does.
    static TimedMatchup lotMatchup(const LotBase& athlete, const std::vector<TimedMatchup>& matchups);
};

// An athlete put up in a contest. Status, current bid and high bidder are kept by the auction
// screen; the server sends only the next-bid price.
struct Lot : LotBase {
    static constexpr std::uint8_t kStatusWaiting = 0;
    static constexpr std::uint8_t kStatusOnAuction = 1;
    static constexpr std::uint8_t kStatusCompleted = 2;
    static constexpr std::uint8_t kStatusRemoved = 3;

    std::uint8_t status = 0;
    Matchup matchup;
    std::int32_t currentBid = 0;
    std::int32_t nextBidPrice = 0;
    std::int32_t highBidder = 0;
};

// Statistics of a lot that the server fills and the result screens read.
struct LotDetails {
    std::array<std::int64_t, 4> values{};
};

// One batch of auction changes.
struct LotChanges {
    IdSet removed;
    IdSet activated;
    IdSet warned;
    IdSet completed;
};

// A drafted athlete of a finished game with its points.
struct LotQuick : LotBase {
    // The lineup slot in head-to-head games.
    std::int32_t lotNumber = 0;
    float points = 0;
    // Read as a level multiplier or a count by the screens.
    float factor = 0;
    std::int32_t value = 0;
};
