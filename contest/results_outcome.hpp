#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "foundation/game_result_record.hpp"
#include "foundation/records_games.hpp"

// What the results screen shows of a finished game, worked out before anything is drawn so the
// figures can be checked on their own.

// Styles whose win counts towards the bonus card pack: exhibition and both offline pick games.
bool isBonusStyle(GameStyle style);
// Styles whose lineups are five picks (tutorial and the offline pick games); the others show
// the lots won at auction.
bool isPickStyle(GameStyle style);

// One row of a lineup column.
struct ResultsRow {
    LotBase athlete;
    // The ring of the card's star group; an athlete without a card shows the unowned ring.
    bool owned = false;
    CardTier ring = CardTier::FLAT;
    // The card level on the "LVL" badge; none for athletes without a card.
    std::optional<std::uint8_t> level;
};

// One side of the game: the signed-in user's, then the opponent's.
struct ResultsSide {
    std::int32_t userId = 0;
    std::string userName;
    int score = 0;
    std::vector<ResultsRow> rows;
    // The stars that pop above the score block, one per picked card of level 6 or more.
    std::vector<CardTier> stars;
};

struct ResultsOutcome {
    static constexpr std::size_t kPickRows = 5;
    static constexpr std::size_t kAuctionRows = 8;
    static constexpr int kMarks = 3;

    std::array<ResultsSide, 2> sides;
    bool won = false;
    std::string bonusLine;
    std::array<std::string, kMarks> marks;
    // The mark that gains a sprite for this win, and its picture.
    std::optional<int> newMark;
    std::string newMarkPicture;
    GameResultRecord record;
};

// Sides in display order, the ranking by picks, the bonus progress the entry carried and the
// match-end record.
ResultsOutcome readOutcome(const Game& game, bool bonusEligible, std::int32_t bonusWins);
