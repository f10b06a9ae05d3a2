#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/networked_layer.hpp"
#include "social/leaderboard_widgets.hpp"
#include "foundation/analytics.hpp"
#include "foundation/records_users.hpp"

namespace engine {
class Layer;
class MenuItemImage;
class Node;
class ScrollView;
}  // namespace engine
enum class ResultsMenuBarPage : std::int32_t;

// What the player and the team leaderboards share: the leaderboard tab bar, the local and top-25
// tabs, the own entry's bar above a list of the other entries 170 apart, and the wait spinner.
// Each board says which request it sends and what its bar and rows carry. Main thread only.
class LineLeaderboard : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 0 };
    static constexpr float kRowPitch = 170;
    static constexpr float kListHeight = 1388;
    static constexpr float kOwnBarY = 1570;

    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    // The own bar from the first entry and a row for each later one; an empty reply has no own
    // entry to draw, and each board says what stands in for it.
    void setGlobalLeaderboard(const std::vector<LineEntry>& entries);

    engine::Layer* getContent() const { return content; }
    engine::MenuItemImage* getLocalTab() const { return localTab; }
    engine::MenuItemImage* getTop25Tab() const { return top25Tab; }
    // The list of the last reply, null without one or with the own entry alone.
    engine::ScrollView* getList() const { return LeaderboardWidgets::findBoardList(content); }

protected:
    struct Board {
        std::string title;
        ResultsMenuBarPage page;
        NavScreen screen;
        void (*request)(bool write, torvinet::packet& p, bool& local);
    };

    bool setUpBoard(const Board& board);
    // The own entry's bar, or what stands in its place (null entry: the reply held none).
    virtual void drawOwnBar(engine::Node& content, const LineEntry* own) = 0;
    // One row of the list, its bottom centre at (the screen's middle, bottom).
    virtual void addRow(engine::Node& list, const LineEntry& entry, float bottom) = 0;

    // Place, trophy picture and trophies as both boards draw them on a bar; the own bar leaves
    // place 0 empty.
    void addPlace(engine::Node& bar, const LineEntry& entry, bool ownBar, const engine::Vec2& at,
                  const engine::Vec2& anchor);
    void addTrophies(engine::Node& bar, const LineEntry& entry, const engine::Vec2& anchor);

    ~LineLeaderboard() override = default;

private:
    void showTab(bool local);

    void (*request)(bool write, torvinet::packet& p, bool& local) = nullptr;
    engine::Layer* content = nullptr;
    engine::MenuItemImage* localTab = nullptr;
    engine::MenuItemImage* top25Tab = nullptr;
};
