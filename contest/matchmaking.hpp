#pragma once

#include "client/networked_layer.hpp"
#include "foundation/constants_enums.hpp"
#include "foundation/records_ids.hpp"
#include "protocol/wire_records_contest.hpp"

// The wait for an opponent of a live contest: asks the server with the lineup, shows who has
// joined, and opens the auction when the server starts the game. Invites are declined here.
class Matchmaking : public NetworkedLayer {
public:
    static Matchmaking* create(const MatchmakeKey& key, UserRank level, const IdSet& cards, IdSet freeAgents);
    static Matchmaking* create();

    bool init() override;
    void processNetwork(torvinet::packet& packet) override;

    void updateMatchmakingInfo(const GameGroup& group);
    static void leaveMatchmakingReq();

    MatchmakeKey key;

protected:
    ~Matchmaking() override = default;

private:
    void cancel();

    engine::Node* waitingPanel = nullptr;
};
