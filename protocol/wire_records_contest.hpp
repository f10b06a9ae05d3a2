#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_events.hpp"
#include "foundation/records_games.hpp"
#include "foundation/records_ids.hpp"
#include "foundation/records_lots.hpp"
#include "foundation/records_users.hpp"

// What a contest is keyed by; passed between screens unchanged.
struct MatchmakeKey {
    std::int32_t eventId = 0;
    GameStyle style = GAME_STYLE_UNKNOWN;
    std::int32_t extra = 0;
};

// A reward crate of an event summary; type NONE means no crate.
struct Crate {
    CrateType type = CrateType::NONE;
    std::uint8_t kind = 0;
    std::uint8_t value = 0;
};

// The user's view of one event.
struct EventSummary {
    Event event;
    std::vector<GameSummary> games;
    Crate crate;
};

// Finished events by event id, in id order.
using EventSummaries = std::map<std::int32_t, EventSummary>;

// One matched player waiting in a group.
struct WaitingUser {
    User user;
    IdSet cardIds;
    IdSet freeAgentIds;
    // Kept by the client, never sent.
    std::int32_t value = 0;
    std::uint8_t flag = 0;
};

using GameGroup = std::vector<WaitingUser>;

// One real game of an athlete for the performance chart.
struct Performance {
    std::string date;
    // 0: the athlete did not play.
    std::uint8_t played = 0;
    // Fantasy points against the league average.
    std::int8_t value = 0;
};

struct EnergyChange {
    std::int32_t userId = 0;
    std::uint8_t energy = 0;
};

// A weapon whose effect has ended.
struct UserPowerup {
    std::int32_t userId = 0;
    PowerupType type = PowerupType::NONE;
};

// The three pages of the home screen's contest summary.
enum class SummaryPage : std::uint8_t { UPCOMING = 1, IN_PROGRESS = 2, RESULTS = 3 };

// One page of the home screen's contest summary: the key of its details request and its game count.
struct HomeSummaryPage {
    std::int32_t key = 0;
    std::int32_t games = 0;
};

// Pages 1 upcoming, 2 in progress, 3 results, at index page - 1.
struct HomeSummary {
    std::array<HomeSummaryPage, 3> pages{};
};

struct HomeSummaryDetails {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::vector<LotQuick> lots;
};

// A season; only the server uses it.
struct Period {
    std::int32_t id = 0;
    std::uint8_t kind = 0;
    std::string name;
    std::uint8_t flag = 0;
};
