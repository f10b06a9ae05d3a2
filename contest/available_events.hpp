#pragma once

#include <cstdint>
#include <string>

#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Node;
class PageView;
}  // namespace engine
class CustDialogBox;

// "CHOOSE GAME MODE": the head-to-head challenge, which always leads to the lineup, and the
// running tournament, whose page tells its state and leads to it when the user may play.
// Challenge invites are offered here.
class AvailableEvents : public NetworkedLayer {
public:
    enum Page { kChallengePage = 0, kTournamentPage = 1 };

    static AvailableEvents* create(const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest);
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    void createEventsMenu(const Tournament& tournament);

    const MatchmakeKey& getKey() const { return key; }
    std::int32_t getCurrentEventId() const { return currentEventId; }
    bool isPlayable() const { return playable; }
    const std::string& getStatusText() const { return statusText; }

private:
    void addBackButton();
    void addEnterButton();
    void enter();

    MatchmakeKey key;
    std::int32_t currentEventId = 0;
    bool playable = false;
    std::string statusText;
    engine::Node* container = nullptr;
    engine::PageView* pages = nullptr;
    CustDialogBox* dialog = nullptr;
};
