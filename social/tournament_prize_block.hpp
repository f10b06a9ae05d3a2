#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/records_cards.hpp"
#include "protocol/wire_records_prizes.hpp"

namespace engine {
class Sprite;
}  // namespace engine

// The block that shows one rank bracket of a tournament ("TOP", the bracket's bound and a cell
// per prize), as the tournament screen, its prize table and the prize collection draw it.
namespace tournament_prizes {

inline const std::string kBlockPicture = "tournament_rewards_block.png";
inline const std::string kTextFont = "fonts/HelveticaNeueLTStd-BdCn.otf";
// A bracket holds three prizes; a block draws at most these.
inline constexpr std::size_t kPrizesPerBracket = 3;

// How a cell draws a card prize.
struct CardLook {
    float scale;
    float y;
    // "x" and the amount under the card.
    bool showsAmount;
};
// The card the prize names, as the tournament screen and the prize table show it.
inline constexpr CardLook kNamedCard{0.425f, 140, false};
// The card the user received.
inline constexpr CardLook kReceivedCard{0.23f, 195, true};

// A prize and, for a card prize, the card its cell shows.
struct ShownPrize {
    TournamentPrize prize;
    Card card;
};

// The card a card prize names, for display: card id 1 at the prize's level, no XP, no cool-down.
Card namedCard(const AnyPrize& prize);
// The prizes with the cards they name.
std::vector<ShownPrize> withNamedCards(std::span<const TournamentPrize> prizes);

// On the block: "TOP", the bound of the first prize and a cell for each of the first three
// prizes. Cards and packs sit in the left column, stacks in the middle and coins on the right,
// whatever their order; a prize of a kind or currency outside the tables draws no picture.
// Nothing is added for no prizes.
void fillPrizeBlock(engine::Sprite& block, std::span<const ShownPrize> prizes, const CardLook& cardLook);

}  // namespace tournament_prizes
