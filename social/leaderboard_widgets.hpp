#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/geometry.hpp"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine
class NetworkedLayer;
enum class ResultsMenuBarPage : std::int32_t;

// The pieces every leaderboard stands on, player, team and tournament alike.
namespace LeaderboardWidgets {

inline constexpr float kTitleY = 1710;

// The home background and, unless the board is opened from a tournament, the leaderboard tab bar
// at the top on the board's page.
void addBoardBackground(NetworkedLayer& screen);
void addBoardTabBar(NetworkedLayer& screen, ResultsMenuBarPage page);
// "back_button.png": the back sound on release, then the way back.
void addBoardBackButton(NetworkedLayer& screen, const engine::Vec2& at, std::function<void()> back);
// The wait spinner at the centre, shown.
void addBoardSpinner(NetworkedLayer& screen, int tag);

// A vertical list the width of the parent, its top-left corner at (0, viewHeight); the inner
// container is never lower than the view.
engine::ScrollView* addBoardList(engine::Node& parent, float viewHeight, float innerHeight);
// The list among the content's children, or null.
engine::ScrollView* findBoardList(const engine::Node* content);

}  // namespace LeaderboardWidgets
