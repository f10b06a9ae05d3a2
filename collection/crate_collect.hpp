#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "collection/crate_collect_groups.hpp"
#include "protocol/wire_records_contest.hpp"

namespace engine {
class Button;
class Layer;
}  // namespace engine
class LoadingSpinner;

// The replay of the events that finished since the last visit: one game sheet after another,
// group by group at the user's pace (a tap or NEXT shows the next game, SKIP the next group),
// then the trophy-rank pop-up. It sends nothing and ignores every packet.
class CrateCollect : public NetworkedLayer {
public:
    static constexpr int kTagNext = 5;
    static constexpr int kTagSkip = 6;
    static constexpr int kTagSpinner = 11;

    static CrateCollect* create();
    static CrateCollect* create(const EventSummaries& finished);

    bool init() override;
    void processNetwork(torvinet::packet&) override {}

    void setGames(const EventSummaries& finished);
    // The next group's first game, or the pop-up after the last group.
    void showNextEvent();
    // The next game of the group, or (skip, or after its last game) the next group.
    void showNextGame(bool skip);
    // Lays the game's sheet out afresh.
    void setResults(const GameSummary& game);

    const std::vector<EventSummary>& getGroups() const { return groups; }
    std::size_t getGroupIndex() const { return groupIndex; }
    std::size_t getGameIndex() const { return gameIndex; }
    CollectStep getStep() const { return collectStep; }
    std::int32_t getTrophyTotal() const { return trophyTotal; }
    engine::Layer* getPanelLayer() const { return panelLayer; }
    engine::Layer* getSheetLayer() const { return sheetLayer; }
    engine::Button* getNextButton() const { return nextButton; }
    engine::Button* getSkipButton() const { return skipButton; }
    LoadingSpinner* getSpinner() const { return spinner; }

protected:
    ~CrateCollect() override = default;

private:
    void onTouch();
    bool crateDue() const;
    void showButtons(bool shown);
    void endReplay();

    std::vector<EventSummary> groups;
    std::size_t groupIndex = 0;
    EventSummary currentGroup;
    std::vector<GameSummary> games;
    std::size_t gameIndex = 0;
    CollectStep collectStep = kCollectStepNone;
    std::int32_t trophyTotal = 0;
    engine::Layer* panelLayer = nullptr;
    engine::Layer* sheetLayer = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* skipButton = nullptr;
    LoadingSpinner* spinner = nullptr;
    // The pop-up is asked for once: the replacement only takes effect on the next frame.
    bool ended = false;
};
