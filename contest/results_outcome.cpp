/*
 * Turns a finished game into the figures the results screen draws and the record sent at match
 * end. readOutcome ranks the gamers, then fills the sides in that order: pick styles take rows and
 * stars from the round results, the others take cards and then lots, which also go into the
 * record. The win is settled after the sides are filled, and the bonus line and marks follow from
 * it. Unexpected input is logged and the rest is still worked out.
 */
#include "contest/results_outcome.hpp"

#include <algorithm>

#include "client/global.hpp"
#include "contest/sort_users.hpp"
#include "foundation/log.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/rules_ranking.hpp"

namespace {

constexpr std::uint8_t kFirstStarredLevel = 6;
// Both the index of the last mark and the highest valid progress: two earlier wins mean that this
// one earns the pack.
constexpr int kPackMark = 2;

const std::string kMarkChecked = "predraft_select_indicator_check.png";
const std::string kMarkUnchecked = "predraft_select_indicator_uncheck.png";
const std::string kMarkPack = "predraft_select_indicator_pack.png";
const std::string kMarkPackEarned = "predraft_select_indicator_checksolo.png";

bool isFreeAgent(const LotBase& athlete) { return (athlete.flags & LotBase::kFlagFreeAgent) != 0; }

// A card's row: its star group's ring and its level badge.
ResultsRow cardRow(const Card& card) {
    // Group 0 leaves the row without a ring, but its level badge stays.
    const int group = cardTierOfLevel(card.level);
    return {card.athlete, group > 0, static_cast<CardTier>(group), card.level};
}

// A picked athlete: free agents are nobody's card and show neither ring nor badge.
ResultsRow pickRow(const Card& card) {
    if (isFreeAgent(card.athlete)) return {card.athlete, false, CardTier::FLAT, std::nullopt};
    return cardRow(card);
}

// Returns false once the column is full, so that callers can leave out what belongs to the row.
bool addRow(ResultsSide& side, ResultsRow row, std::size_t capacity) {
    if (side.rows.size() < capacity) {
        side.rows.push_back(std::move(row));
        return true;
    }
    gameLog().error("Results: lot {} of user {} does not fit the lineup's {} rows", row.athlete.lotId, side.userId,
                    capacity);
    return false;
}

void fillPicks(const Game& game, ResultsSide& side) {
    for (const auto& [first, second] : game.roundResults) {
        // The side's pick may be either half of the round's pair; a round with neither is skipped.
        const PlayerPick* mine = first.userId == side.userId ? &first : second.userId == side.userId ? &second : nullptr;
        // A pick that found no row must not add a star either, so this runs before the star is
        // pushed.
        if (!mine || !addRow(side, pickRow(mine->card), ResultsOutcome::kPickRows)) continue;
        if (mine->card.level >= kFirstStarredLevel)
            side.stars.push_back(static_cast<CardTier>(cardTierOfLevel(mine->card.level)));
    }
}

// A lot the side ended the game with, and what it paid for it here.
struct WonLot {
    // Points into the game or the gamer, so it must not outlive them.
    const Lot* lot;
    std::int32_t price;
};

// The side's own lots and the game's lots it holds the high bid on, each once: a lot bought in
// this game costs its current bid, one the gamer already had costs nothing.
std::vector<WonLot> lotsOf(const Game& game, const Gamer& gamer) {
    std::vector<WonLot> lots;
    const auto wonHere = [&](std::int32_t lotId) -> const Lot* {
        const auto it = game.lots.find(lotId);
        return it != game.lots.end() && it->second.highBidder == gamer.user.id ? &it->second : nullptr;
    };
    for (const auto& [lotId, lot] : gamer.lots) {
        const Lot* bought = wonHere(lotId);
        // The game's copy is preferred because it holds the bid made here: a lot won at 120 costs
        // 120, one merely brought along costs 0.
        lots.push_back(bought ? WonLot{bought, bought->currentBid} : WonLot{&lot, 0});
    }
    // Lots the gamer already lists were handled above; the contains test keeps them from appearing
    // twice.
    for (const auto& [lotId, lot] : game.lots)
        if (lot.highBidder == gamer.user.id && !gamer.lots.contains(lotId)) lots.push_back({&lot, lot.currentBid});
    // Sorted by the lot's current bid, not by the price paid, so a lot that cost nothing here is
    // still placed by its own bid. Equal bids keep the order in which they were collected.
    std::stable_sort(lots.begin(), lots.end(),
                     [](const WonLot& a, const WonLot& b) { return a.lot->currentBid < b.lot->currentBid; });
    return lots;
}

struct RecordLists {
    std::vector<std::int32_t>& cardIds;
    std::vector<std::int32_t>& cardLotIds;
    std::vector<std::uint8_t>& cardLevels;
    std::vector<std::int32_t>& lotIds;
    std::vector<std::int32_t>& lotPrices;
};

void fillAuction(const Game& game, const Gamer& gamer, ResultsSide& side, RecordLists record) {
    // The record takes every card, even one without a row. Its three card lists run in parallel,
    // so entry n of each describes the same card.
    for (const Card& card : gamer.cards) {
        addRow(side, cardRow(card), ResultsOutcome::kAuctionRows);
        record.cardIds.push_back(static_cast<std::int32_t>(card.cardId));
        record.cardLotIds.push_back(card.athlete.lotId);
        record.cardLevels.push_back(card.level);
    }
    // Lots come after the cards and get whatever is left of the eight rows.
    for (const WonLot& won : lotsOf(game, gamer)) {
        addRow(side, {*won.lot, false, CardTier::FLAT, std::nullopt}, ResultsOutcome::kAuctionRows);
        record.lotIds.push_back(won.lot->lotId);
        record.lotPrices.push_back(won.price);
    }
}

RecordLists listsOf(GameResultRecord& record, bool mine) {
    // The order must match the fields of RecordLists: several share one type, so a swap would
    // compile and file the values in the wrong list.
    if (mine) return {record.card_id, record.card_lot_id, record.card_level, record.lot_id, record.lot_prices};
    return {record.card_opp_id, record.card_opp_lot_id, record.card_opp_level, record.lot_opp_id, record.lot_opp_prices};
}

void readBonus(ResultsOutcome& outcome, bool bonusEligible, std::int32_t bonusWins) {
    if (bonusWins < 0 || bonusWins > kPackMark) gameLog().error("Results: bonus progress {} is out of range", bonusWins);
    // The order of the tests matters: a lost game says so even when the pack slots are full.
    if (!outcome.won)
        outcome.bonusLine = "NO BONUS";
    else if (!bonusEligible)
        outcome.bonusLine = "BONUS CARD PACK SLOTS FULL";
    else if (bonusWins != kPackMark)
        outcome.bonusLine = "+1 TOWARDS A BONUS CARD PACK";
    else
        outcome.bonusLine = "BONUS CARD PACK EARNED!";
    // The last slot keeps the pack picture whatever the progress. Progress 1 gives check, uncheck,
    // pack; 5 gives check, check, pack.
    for (int i = 0; i < ResultsOutcome::kMarks; ++i)
        outcome.marks[i] = i == kPackMark ? kMarkPack : i < bonusWins ? kMarkChecked : kMarkUnchecked;
    // The new mark is an index into the marks, so progress out of range must not set it.
    if (outcome.won && bonusEligible && bonusWins >= 0 && bonusWins <= kPackMark) {
        outcome.newMark = bonusWins;
        outcome.newMarkPicture = bonusWins == kPackMark ? kMarkPackEarned : kMarkChecked;
    }
}

}  // namespace

bool isBonusStyle(GameStyle style) {
    return style == GAME_STYLE_EXHIBITION || style == GAME_STYLE_TOURNAMENT || style == GAME_STYLE_HEAD_TO_HEAD;
}

bool isPickStyle(GameStyle style) {
    return style == GAME_STYLE_TUTORIAL || style == GAME_STYLE_TOURNAMENT || style == GAME_STYLE_HEAD_TO_HEAD;
}

ResultsOutcome readOutcome(const Game& game, bool bonusEligible, std::int32_t bonusWins) {
    ResultsOutcome outcome;
    const std::vector<const Gamer*> order = sortUsers(game.gamers);
    if (order.size() != outcome.sides.size())
        gameLog().error("Results: game {} has {} gamers, not two", game.gameId, order.size());
    const User* me = Global::me();
    const bool mineFirst = !order.empty() && me && order.front()->user.id == me->id;
    if (!mineFirst) gameLog().error("Results: the signed-in user has no side in game {}", game.gameId);
    const ById<int> scores = pickScores(game);
    const bool picks = isPickStyle(game.style);
    // Bounded by both lists: with one gamer the second side keeps its defaults, and extra gamers
    // are ignored.
    for (std::size_t i = 0; i < outcome.sides.size() && i < order.size(); ++i) {
        const Gamer& gamer = *order[i];
        ResultsSide& side = outcome.sides[i];
        side.userId = gamer.user.id;
        side.userName = gamer.user.name;
        // A user without a score stays at 0, and negative scores are raised to 0.
        if (const auto it = scores.find(side.userId); it != scores.end()) side.score = std::max(0, it->second);
        if (picks)
            fillPicks(game, side);
        else
            fillAuction(game, gamer, side, listsOf(outcome.record, i == 0));
    }

    // Without the signed-in user in front, side 0 is somebody else and their win must not count.
    outcome.won = mineFirst && wonOutright(game, outcome.sides[0].userId);
    readBonus(outcome, bonusEligible, bonusWins);

    outcome.record.player_id_opp = outcome.sides[1].userId;
    outcome.record.match_id = game.gameId;
    return outcome;
}
