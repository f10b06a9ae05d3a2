#pragma once

#include <cstdint>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/records_cards.hpp"
#include "foundation/records_ids.hpp"
#include "protocol/wire_records_contest.hpp"
#include "ui/placeholder_screen.hpp"

// Stand-in, keeping what it was created with: The offline head-to-head pick game. As it starts, the first-time tutorial counts as played.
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
