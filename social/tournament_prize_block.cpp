/*
 * Draws one rank bracket onto a block picture that the caller supplies. withNamedCards() pairs
 * prizes with display cards; fillPrizeBlock() writes the bracket's bound and adds the cells. For a
 * cell, cellLookOf() decides place and picture from the kind of prize, and cellText() decides the
 * line under it. The CardLook passed in sets how card prizes are sized and whether their amount is
 * written, so the same code serves named and received cards.
 */
#include "social/tournament_prize_block.hpp"

#include <algorithm>
#include <string>

#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/constants_lookup.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_text.hpp"
#include "ui/node_builders.hpp"
#include "ui/player_card.hpp"

namespace tournament_prizes {

namespace {

const std::string kCellPicture = "tournament_rewards_block_single.png";
constexpr float kFirstCellX = 440;
// Placed by index, three cells fall at 440, 670 and 900, the same places as the columns below, so
// a cell left where it was put still lines up with them.
constexpr float kCellPitch = 230;
constexpr float kLeftColumn = 440;
constexpr float kMiddleColumn = 670;
constexpr float kRightColumn = 900;
constexpr float kCellTextY = 40;
constexpr float kCellTextSize = 40;

// Where a cell of each kind of prize goes and the picture it shows; column 0 leaves the cell
// where it was first placed.
struct CellLook {
    float column;
    std::string picture;
    float scale;
    float y;
};

// A card gets no picture here because addCell() draws a PlayerCard instead and takes its scale and
// height from CardLook; the 1 and 0 returned for it are not used.
CellLook cellLookOf(const AnyPrize& prize) {
    switch (anyPrizeType(prize)) {
        case AnyPrizeType::CARD: return {kLeftColumn, {}, 1, 0};
        case AnyPrizeType::PACKS: return {kLeftColumn, lookup(Tex::kCardPackImg, prize.kind), 0.18f, 195};
        case AnyPrizeType::STACKS:
            return {kMiddleColumn, lookup(Tex::kRewardIcons, RewardType::STACKS), 0.3f, 200};
        case AnyPrizeType::COINS: return {kRightColumn, lookup(Tex::kRewardIcons, RewardType::COINS), 1, 200};
        case AnyPrizeType::OTHER_CURRENCY: break;
    }
    return {0, {}, 1, 0};
}

std::string cellText(const AnyPrize& prize, const CardLook& cardLook) {
    switch (anyPrizeType(prize)) {
        case AnyPrizeType::CARD: return cardLook.showsAmount ? "x" + std::to_string(prize.amount) : std::string();
        case AnyPrizeType::PACKS: return "x" + std::to_string(prize.amount);
        case AnyPrizeType::STACKS:
        case AnyPrizeType::COINS: return Util::getFormattedAmtStr(prize.amount);
        case AnyPrizeType::OTHER_CURRENCY: break;
    }
    return {};
}

void addCell(engine::Sprite& block, const ShownPrize& shown, std::size_t index, const CardLook& cardLook) {
    // The place by list order comes first, and a kind with a column then overrides it. Coins at
    // index 0 start at 440 + 230 * 0 = 440 and move to 900; another currency at index 1 stays at
    // 670.
    const float firstX = kFirstCellX + kCellPitch * static_cast<float>(index);
    engine::Sprite* cell = ui::addSprite(block, kCellPicture, {firstX, block.getContentSize().height / 2});
    if (!cell) return;
    const AnyPrize& prize = shown.prize.prize;
    const CellLook look = cellLookOf(prize);
    if (look.column != 0) cell->setPositionX(look.column);
    const float middle = cell->getContentSize().width / 2;
    if (anyPrizeType(prize) == AnyPrizeType::CARD) {
        if (PlayerCard* card = PlayerCard::create(shown.card, 0, true, true)) {
            card->setScale(cardLook.scale);
            card->setPosition(middle, cardLook.y);
            cell->addChild(card);
        }
    } else if (!look.picture.empty()) {
        if (engine::Sprite* picture = ui::addSprite(*cell, look.picture, {middle, look.y})) picture->setScale(look.scale);
    }
    ui::addLabel(*cell, cellText(prize, cardLook), kTextFont, kCellTextSize, {middle, kCellTextY});
}

}  // namespace

Card namedCard(const AnyPrize& prize) {
    return Util::createTempCard(1, prize.card.protoId, prize.card.secondValue, prize.cardExtra, 0, -1,
                                prize.card.athlete, prize.card.teamAbbreviation);
}

std::vector<ShownPrize> withNamedCards(std::span<const TournamentPrize> prizes) {
    std::vector<ShownPrize> shown;
    shown.reserve(prizes.size());
    for (const TournamentPrize& prize : prizes) shown.push_back({prize, namedCard(prize.prize)});
    return shown;
}

void fillPrizeBlock(engine::Sprite& block, std::span<const ShownPrize> prizes, const CardLook& cardLook) {
    if (prizes.empty()) return;
    if (engine::Label* top = ui::addLabel(block, "TOP", kTextFont, 30, {170, 300})) top->setColor(engine::kColorOrange);
    // The bound is read from the first prize alone, so the caller must pass prizes that share one
    // bracket.
    ui::addLabel(block, std::to_string(prizes.front().prize.rankBound), kTextFont, 125, {170, 175});
    const std::size_t drawn = std::min(prizes.size(), kPrizesPerBracket);
    for (std::size_t i = 0; i < drawn; ++i) addCell(block, prizes[i], i, cardLook);
}

}  // namespace tournament_prizes
