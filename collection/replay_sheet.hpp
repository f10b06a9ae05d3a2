#pragma once

#include <cstdint>

#include "foundation/records_games.hpp"

namespace engine {
class Node;
}

// The game sheet of the post-event replay, built whole into the sheet layer: title, date and
// challenge level, a "calculating" teaser and one column per player whose points, athlete
// rows, bars and (head-to-head) win, tie or loss banners then animate by themselves. The
// signed-in user's column comes first.
void addReplaySheet(engine::Node& sheetLayer, const GameSummary& game, std::int32_t userId);

// Node names, for whoever reads the sheet back.
namespace replay_sheet {
inline constexpr const char* kBackdrop = "backdrop";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kDate = "date";
inline constexpr const char* kChallenge = "challenge";
inline constexpr const char* kTeaser = "teaser";
// "column0", "column1", ... on the backdrop; in each: these, and per row r "<part><r>".
inline constexpr const char* kColumn = "column";
inline constexpr const char* kName = "name";
inline constexpr const char* kTeam = "team";
inline constexpr const char* kPoints = "points";
inline constexpr const char* kBaseBar = "base";
inline constexpr const char* kBoostBar = "boost";
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kLotName = "lot";
inline constexpr const char* kTile = "tile";
inline constexpr const char* kBanner = "banner";
// On a row's tile.
inline constexpr const char* kTilePoints = "points";
}  // namespace replay_sheet
