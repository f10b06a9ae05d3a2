#pragma once

#include <cstdint>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_ids.hpp"
#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// The contest screens the lineup hands over to, not built yet. Each keeps what it was
// created with and shows it under its name.

// Waiting for an opponent of a live contest.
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

// The offline head-to-head pick game. As it starts, the first-time tutorial counts as played.
class GameScreenH2H : public PlaceholderScreen {
public:
    static GameScreenH2H* create(const MatchmakeKey& key, UserRank level, bool bonusEligible, std::int32_t bonusWins);

    using NetworkedLayer::init;
    bool init(const MatchmakeKey& contest, UserRank challengeLevel, bool eligible, std::int32_t wins);

    MatchmakeKey key;
    UserRank level{};
    bool bonusEligible = false;
    std::int32_t bonusWins = 0;
    // Set by the lineup right after create for the first-time tutorial game.
    bool tutorialMode = false;
};

// The scripted first auction.
class GameScreenTutorial : public PlaceholderScreen {
public:
    static GameScreenTutorial* create(const std::vector<Card>& cards, const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const std::vector<Card>& cards, const MatchmakeKey& contest);

    std::vector<Card> lineupCards;
    MatchmakeKey contestKey;
};
