/*
 * Pins the bytes that the economy messages put on the wire, where a round trip alone would miss a
 * mistake made the same way in writing and reading. Each golden case runs a serializer in write
 * mode through written, then compares the stamped id and the payload with bytes spelled out by
 * hand or built from the record serializers. The cases concentrate on fields that travel
 * conditionally, on a code or on another value. A last test goes the other way and feeds bytes to
 * a reader, to show that it stops where the writer does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/serializer_messages_testing.hpp"

namespace {

namespace tr = testing_records;
using namespace Serializer;
using namespace testing_messages;

// These requests carry their whole meaning in the id, so an expected payload of {} means that not
// even a zero count may follow.
TEST(SerializerEconomyMessages, RequestsWithoutFieldsHaveAnEmptyPayload) {
    const std::vector<Golden> cases = {
        {"home", written(homeReq), ID_HOME, {}},
        {"card count", written(numCardsReq), ID_NUM_CARDS, {}},
        {"training slots", written(trainingSlotsReq), ID_TRAINING_SLOTS, {}},
        {"assist ask", written(assistTrainingAskReq), ID_ASSIST_TRAINING_ASK, {}},
        {"assists outstanding", written(assistTrainingOutstandingReq), ID_ASSIST_TRAINING_OUTSTANDING, {}},
        {"pack offers", written(cardPackOffersReq), ID_CARDPACK_OFFERS, {}},
        {"free coins", written(freeCoinsClaimReq), ID_FREE_COINS_CLAIM, {}},
    };
    for (const Golden& g : cases) {
        EXPECT_EQ(g.packet.id, g.id) << g.label;
        EXPECT_EQ(g.packet.bytes, g.payload) << g.label;
    }
}

TEST(SerializerEconomyMessages, WriteTheirFieldsInWireOrderWithTheirTails) {
    const Rewards coins{{RewardType::COINS, 40}};
    // One entry: the count 1, the type 2, then the amount as four bytes with the highest first, 40
    // being 0x28.
    const Bytes coinsBytes = {0x01, 0x02, 0x00, 0x00, 0x00, 0x28};
    HomeSummary summary;
    summary.pages = {HomeSummaryPage{1, 2}, HomeSummaryPage{3, 4}, HomeSummaryPage{5, 6}};
    // The part before the training duration. The record serializer supplies the summary bytes, so
    // this test fixes where the summary stands in the message and not how it is laid out.
    const Bytes homeHead = cat({coinsBytes,
                                recordBytes(homeSummary, summary),
                                be<std::int64_t>(1700000000),
                                {0x00, 0x00}});                         // no events, no slots
    const Bytes homeTail = cat({{0x00}, be<std::int32_t>(8), {0x01}});  // no finished events, tournament 8
    const Card card5 = tr::card(5);
    const std::vector<CardPack> packs = {tr::cardPack(1)};
    // The same bytes are expected wherever these packs travel: bare, after a code, or after a slot
    // id and a code.
    const Bytes packsBytes = recordBytes(cardPacks, packs);

    // Values that must not travel are still passed in, so a writer that let them through would
    // lengthen the payload. Home without training gets 999 seconds: the two zero bytes of the
    // duration must be followed directly by the tail. With 3600 the eight bytes of 999 stand
    // between them. In the same way the refused giveaway claim receives a real pack list, yet its
    // payload ends at the code byte, 0x04 for ERR_ALREADY.
    const std::vector<Golden> cases = {
        {"home without training: no seconds left",
         written(homeResp, coins, summary, 1700000000, {}, {}, 0, 999, {}, 8, true), ID_HOME,
         cat({homeHead, be<std::uint16_t>(0), homeTail})},
        {"home with training: seconds left after the duration",
         written(homeResp, coins, summary, 1700000000, {}, {}, 3600, 999, {}, 8, true), ID_HOME,
         cat({homeHead, be<std::uint16_t>(3600), be<std::int64_t>(999), homeTail})},
        {"giveaway currency prize ends after its amount",
         written(giveawayClaimResp, ERR_SUCCESS, tr::currencyPrize(RewardType::STACKS, 50), packs, card5),
         ID_GIVEAWAY_CLAIM,
         {0x00, 0x03, 0x00, 0x00, 0x00, 0x32}},
        {"giveaway card prize is followed by the card",
         written(giveawayClaimResp, ERR_SUCCESS, tr::cardPrize(), packs, card5), ID_GIVEAWAY_CLAIM,
         cat({{0x00}, recordBytes(anyPrize, tr::cardPrize()), recordBytes(card, card5)})},
        {"giveaway pack prize is followed by its packs, even none",
         written(giveawayClaimResp, ERR_SUCCESS, tr::packPrize(CardPackType::EPIC, 2), {}, card5),
         ID_GIVEAWAY_CLAIM,
         {0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00}},
        {"giveaway refused: the code alone",
         written(giveawayClaimResp, ERR_ALREADY, tr::cardPrize(), packs, card5),
         ID_GIVEAWAY_CLAIM,
         {0x04}},
        {"giveaway state", written(giveawayStateResp, {tr::currencyPrize(RewardType::COINS, 1)}, 4, true, 26, "d"),
         ID_GIVEAWAY_STATE, cat({{0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x1A}, str("d")})},
        {"resource purchase: type before code, wallet also on failure",
         written(buyResourceResp, RewardType::COINS, ERR_INSUFFICIENT, coins), ID_BUY_RESOURCE,
         cat({{0x02, 0x07}, coinsBytes})},
        {"pack purchase keeps its packs on failure", written(buyCardPackResp, ERR_INSUFFICIENT, packs),
         ID_BUY_CARD_PACK, cat({{0x07}, packsBytes})},
        {"offer claim with a full deck: the code alone",
         written(cardPackOfferClaimResp, static_cast<ErrorCode>(9), packs),
         ID_CARDPACK_OFFER_CLAIM,
         {0x09}},
        {"offer claim ok: the packs", written(cardPackOfferClaimResp, ERR_SUCCESS, packs), ID_CARDPACK_OFFER_CLAIM,
         cat({{0x00}, packsBytes})},
        {"slot unlock ok: slot, code, seconds", written(unlockCardPackSlotResp, 2, ERR_SUCCESS, 10800),
         ID_UNLOCK_CARD_PACK_SLOT, cat({be<std::int32_t>(2), {0x00}, be<std::int64_t>(10800)})},
        {"slot unlock refused: slot and code", written(unlockCardPackSlotResp, 2, ERR_ALREADY, 10800),
         ID_UNLOCK_CARD_PACK_SLOT, cat({be<std::int32_t>(2), {0x04}})},
        {"slot collect refused: slot and code", written(collectCardPackSlotResp, 3, ERR_ERROR, packs),
         ID_COLLECT_CARD_PACK_SLOT, cat({be<std::int32_t>(3), {0x02}})},
        {"slot collect ok: slot, code, packs", written(collectCardPackSlotResp, 3, ERR_SUCCESS, packs),
         ID_COLLECT_CARD_PACK_SLOT, cat({be<std::int32_t>(3), {0x00}, packsBytes})},
        {"packs of a slot opened at once", written(cardPacksResp, packs), ID_CARD_PACKS, packsBytes},
        {"merge ok: card, then cards", written(mergeCardsResp, ERR_SUCCESS, card5, {card5}), ID_MERGE_CARDS,
         cat({{0x00}, recordBytes(card, card5), recordBytes(cards, {card5})})},
        {"sale refused: the code alone", written(sellCardsResp, ERR_DENIED, {5}), ID_SELL_CARDS, {0x08}},
        {"level-up ok: price, then card", written(cardLevelUpResp, ERR_SUCCESS, coins, card5), ID_CARD_LEVEL_UP,
         cat({{0x00}, coinsBytes, recordBytes(card, card5)})},
        {"assist ask refused: the code alone",
         written(assistTrainingAskResp, ERR_DENIED, 1001),
         ID_ASSIST_TRAINING_ASK,
         {0x08}},
        {"training reply keeps its ids on failure", written(trainCardResp, ERR_UNAVAILABLE, 4001, 2), ID_TRAIN_CARD,
         cat({{0x05}, be<std::int32_t>(4001), be<std::int32_t>(2)})},
        {"summary details request", written(homeSummaryDetailsReq, SummaryPage::IN_PROGRESS, 44),
         ID_HOME_SUMMARY_DETAILS, cat({{0x02}, be<std::int32_t>(44)})},
        {"results page request", written(resultsReq, 1, 0), ID_RESULTS,
         cat({be<std::int32_t>(1), be<std::int32_t>(0)})},
        {"rewarded video", written(adReward, "ad", "shop", coins), ID_AD_REWARD,
         cat({str("ad"), str("shop"), coinsBytes})},
    };
    // The id is compared apart from the payload because the packet holds it in its own field,
    // outside bytes.
    for (const Golden& g : cases) {
        EXPECT_EQ(g.packet.id, g.id) << g.label;
        EXPECT_EQ(g.packet.bytes, g.payload) << g.label;
    }
}

TEST(SerializerEconomyMessages, AFullDeckClaimReadsNoPacks) {
    // The code starts as ERR_SUCCESS, so the 9 can only come from the payload. The bytes 0x01 0x00
    // after it would look like the start of a pack list, which a reader that ignored the code
    // would try to take.
    const auto [code, packs] = readFrom(cardPackOfferClaimResp, {0x09, 0x01, 0x00}, ERR_SUCCESS, {});
    EXPECT_EQ(code, static_cast<ErrorCode>(9));
    EXPECT_TRUE(packs.empty());
}

}  // namespace
