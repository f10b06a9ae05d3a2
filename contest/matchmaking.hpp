#pragma once

#include <cstdint>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_ids.hpp"
#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// Stand-in, keeping what it was created with: Waiting for an opponent of a live contest.
class Matchmaking : public PlaceholderScreen {
public:
    static Matchmaking* create(const MatchmakeKey& key, UserRank level, const IdSet& cards, IdSet freeAgents);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest, UserRank challengeLevel, const IdSet& cards, IdSet freeAgents);

    MatchmakeKey key;
    UserRank level{};
    IdSet cardIds;
    IdSet freeAgentIds;
};
