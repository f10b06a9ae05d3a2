#pragma once

#include <array>
#include <cstdint>

#include "client/networked_layer.hpp"
#include "foundation/records_games.hpp"

namespace engine {
class Layer;
class Node;
class PageView;
}  // namespace engine

// The sheet of one of the user's games, pushed over the home screen: both players' athletes with
// their points and card boosts, and once scored each player's result and total. Live auction
// games show a page per player; head-to-head games a column per player. Main thread only.
class PostEventResults : public NetworkedLayer {
public:
    enum Tag {
        kTagSideLabel = 0,
        kTagIcon = 2,
        kTagName = 3,
        kTagPoints = 5,
        kTagArrow = 6,
        kTagBoosted = 7,
        kTagResultTab = 9,
        kTagTotal = 10,
        kTagSpinner = 12,
        // Cell i of a page or column.
        kTagFirstCell = 20,
    };
    static constexpr int kCellsPerPage = 8;
    static constexpr int kRowsPerColumn = 5;
    static constexpr int kPlayersShown = 2;

    static PostEventResults* create();
    bool init() override;
    // Left by anything but its close button (a tab of the bottom bar): the screen beneath ends
    // too, or it would stay paused under every later screen.
    void deinit() override;
    void processNetwork(torvinet::packet& packet) override;

    // Asks for the game's summary (40).
    void setGame(std::int32_t id);
    std::int32_t getGameId() const { return gameId; }

    // A page per player; the scored flag decides the points, order, tabs and totals.
    void setResults(const GameSummary& summary);
    // A column per player, in lineup order; points once the event is over.
    void setResultsH2H(const GameSummary& summary);

    engine::Layer* getSheet() const { return sheet; }
    engine::PageView* getPageView() const { return pageView; }
    // The page (two-page form) or column (head-to-head form) of each player shown.
    const std::array<engine::Node*, kPlayersShown>& getPlayerLayouts() const { return playerLayouts; }

protected:
    ~PostEventResults() override = default;

private:
    void startLayout();
    void addCloseButton(engine::Node& parent);

    int pageCount = kPlayersShown;
    engine::Layer* sheet = nullptr;
    engine::PageView* pageView = nullptr;
    std::array<engine::Node*, kPlayersShown> playerLayouts{};
    std::int32_t gameId = 0;
};
