#pragma once

#include <cstdint>
#include <vector>

#include "client/networked_layer.hpp"
#include "protocol/wire_records_contest.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Layer;
class ScrollView;
class Sprite;
}  // namespace engine

// A tournament's whole prize table, "REWARDS": one prize block per rank bracket in a scrolling
// list, the bracket of the user's rank tinted. Main thread only.
class TournamentRewards : public NetworkedLayer {
public:
    enum Tag { kTagSpinner = 2 };
    static constexpr float kRowPitch = 390;

    static TournamentRewards* create(const MatchmakeKey& key, std::int32_t tournamentId, std::int32_t rank);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& tournament, std::int32_t userRank);
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }

    // Row r holds prizes 3r to 3r + 2; a trailing group of one or two is left out.
    void setRewardsList(const std::vector<TournamentPrize>& prizes);

    engine::ScrollView* getList() const { return list; }
    // The prize blocks, from the top.
    const std::vector<engine::Sprite*>& getRows() const { return rows; }

protected:
    ~TournamentRewards() override = default;

private:
    engine::Layer* content = nullptr;
    MatchmakeKey key;
    std::int32_t rank = 0;

    engine::ScrollView* list = nullptr;
    std::vector<engine::Sprite*> rows;
};

// The row of the table holding the rank: the first from the top whose bound is at least the
// rank; none (-1) for rank 0 or a rank past every bound.
int rowOfRank(const std::vector<std::int32_t>& bounds, std::int32_t rank);
