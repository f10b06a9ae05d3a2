#include "protocol/wire_records_prizes.hpp"

AnyPrizeType anyPrizeType(const AnyPrize& prize) {
    if (prize.card.protoId != 0) return AnyPrizeType::CARD;
    if (prize.kind != AnyPrize::kKindCurrency) return AnyPrizeType::PACKS;
    if (prize.resource == static_cast<std::uint8_t>(RewardType::COINS)) return AnyPrizeType::COINS;
    if (prize.resource == static_cast<std::uint8_t>(RewardType::STACKS)) return AnyPrizeType::STACKS;
    return AnyPrizeType::OTHER_CURRENCY;
}
