/*
 * Builds finished events with fixed names and dates, so a replay test spells out only the values
 * it checks. The builders nest: players go into game, games go into event, and the arguments a
 * test seldom needs come last with defaults.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "client/global.hpp"
#include "protocol/wire_records_contest.hpp"

// Finished events, games and players for the replay's tests.
namespace replay_test {

inline constexpr std::int32_t kMe = 7;
inline constexpr std::int32_t kRival = 9;

inline LotQuick lot(const std::string& last, float points, float factor = 1.0f, std::int32_t lineup = 0, int tier = 3) {
    LotQuick made;
    // Kept apart from the lineup number, so mixing the two up shows: lineup 3 gives lot 103.
    made.lotId = lineup + 100;
    made.firstName = "Al";
    made.lastName = last;
    made.tier = PlayerTier{static_cast<std::uint8_t>(tier)};
    made.lotNumber = lineup;
    made.points = points;
    made.factor = factor;
    return made;
}

inline UserGameSummary player(std::int32_t id, float points, std::vector<LotQuick> lots = {}, std::uint8_t place = 1,
                              std::int32_t trophies = 0) {
    UserGameSummary made;
    made.user.id = id;
    made.user.name = "user" + std::to_string(id);
    made.user.team.name = "team" + std::to_string(id);
    made.points = points;
    made.lots = std::move(lots);
    made.place = place;
    made.challengeLevel = UserRank::PRO;
    // Zero leaves the entry out altogether, which lets tests cover a player whose rewards hold no
    // trophies.
    if (trophies != 0) made.rewards[RewardType::TROPHIES] = trophies;
    return made;
}

inline GameSummary game(std::int32_t id, GameStyle style, std::initializer_list<UserGameSummary> players = {}) {
    GameSummary made;
    made.gameId = id;
    made.style = style;
    made.event.name = "2017-03-05";
    made.event.kind = 1;
    // Keyed by user id, so a second player with the same id replaces the first.
    for (const UserGameSummary& p : players) made.users[p.user.id] = p;
    return made;
}

// An event of the session's period unless told otherwise.
inline EventSummary event(std::int32_t id, std::int64_t time, std::vector<GameSummary> games,
                          CrateType crate = CrateType::NONE, std::int32_t period = Global::activePeriod) {
    // Only the event's own id is set here. The key under which a test files the event is chosen
    // separately and may differ.
    EventSummary made;
    made.event.id = id;
    made.event.name = "2017-03-05";
    made.event.kind = 1;
    made.event.period = period;
    made.event.time = time;
    made.games = std::move(games);
    made.crate.type = crate;
    return made;
}

}  // namespace replay_test
