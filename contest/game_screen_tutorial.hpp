#pragma once

#include <cstdint>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_ids.hpp"
#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// Stand-in, keeping what it was created with: The scripted first auction.
class GameScreenTutorial : public PlaceholderScreen {
public:
    static GameScreenTutorial* create(const std::vector<Card>& cards, const MatchmakeKey& key);

    using NetworkedLayer::init;
    bool init(const std::vector<Card>& cards, const MatchmakeKey& contest);

    std::vector<Card> lineupCards;
    MatchmakeKey contestKey;
};
