#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "social/leaderboard_widgets.hpp"
#include "engine/geometry.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Button;
class Layer;
class ScrollView;
}  // namespace engine

// A tournament's standings as both tournament leaderboards draw them: one row of place, name and
// score per entry, the user's own in red, and the toggle between the standings around the user
// and the top 25. Main thread only.
class TournamentBoard : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 2 };
    static constexpr float kListHeight = 1510;
    static constexpr float kRowPitch = 70;

    bool acceptGlobalMessages() override { return true; }

    void setLeaderboard(const std::vector<TournamentLineEntry>& entries);

    engine::Layer* getContent() const { return content; }
    engine::Button* getToggle() const { return toggle; }
    std::int32_t getTournamentId() const { return tournamentId; }
    bool isLocal() const { return local; }
    // The list of the last reply, null without one or with an empty one.
    engine::ScrollView* getList() const { return LeaderboardWidgets::findBoardList(content); }

protected:
    struct Look {
        std::string emptyText;
        engine::Vec2 toggleAt;
    };

    // The home background; the rest of the frame is the board's own.
    bool setUpBoard(const Look& look);
    // The toggle and the list's layer, then the spinner; call once the frame is drawn.
    void addList();
    void askForStandings();
    // True when the reply was the standings and is drawn.
    bool drawStandings(torvinet::packet& packet);

    ~TournamentBoard() override = default;

    std::int32_t tournamentId = 0;

private:
    void toggleStandings();

    Look look;
    engine::Layer* content = nullptr;
    engine::Button* toggle = nullptr;
    bool local = true;
};
