#pragma once

#include <functional>

#include "protocol/wire_records_contest.hpp"
#include "shell/networked_layer.hpp"

// The pre-game lineup screen for a contest key. For now it only shows its name, asks the
// server for the contest (message 24) as it starts and offers a way back home.
class Preselection : public NetworkedLayer {
public:
    static Preselection* create(const MatchmakeKey& key);

    // Where the back button leads; the home screen installs itself here.
    static std::function<NetworkedLayer*()> homeScreen;

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest);
    void processNetwork(torvinet::packet& packet) override;

    const MatchmakeKey& getKey() const { return key; }

private:
    void addTitle();
    void addBackButton();

    MatchmakeKey key;
};
