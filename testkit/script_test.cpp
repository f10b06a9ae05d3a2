/*
 * Checks how a Script picks answers when a match looks inside the request. The helpers encode
 * claim requests and replies with the Serializer and decode them again, so matches work on encoded
 * bodies, and the error codes serve as labels that tell the answers apart.
 */
#include "testkit/script.hpp"

#include <gtest/gtest.h>

#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_economy.hpp"

namespace testkit {
namespace {

torvinet::packet claimRequest(std::int32_t offerId) {
    torvinet::packet p;
    Serializer::cardPackOfferClaimReq(true, p, offerId);
    return p;
}

torvinet::packet claimReply(ErrorCode code) {
    torvinet::packet p;
    std::vector<CardPack> packs;
    Serializer::cardPackOfferClaimResp(true, p, code, packs);
    return p;
}

std::int32_t offerOf(torvinet::packet request) {
    std::int32_t offerId = 0;
    Serializer::cardPackOfferClaimReq(false, request, offerId);
    return offerId;
}

ErrorCode codeOf(const std::optional<Answer>& answer) {
    // An answer that is missing or is not exactly one packet becomes ERR_UNKNOWN, which no test
    // here expects, so the comparison fails.
    if (!answer || answer->size() != 1) return ERR_UNKNOWN;
    torvinet::packet reply = answer->front();
    ErrorCode code = ERR_UNKNOWN;
    std::vector<CardPack> packs;
    Serializer::cardPackOfferClaimResp(false, reply, code, packs);
    return code;
}

RequestMatch forOffer(std::int32_t offerId) {
    // The offer id is captured by value because the match outlives this call inside the script.
    return [offerId](torvinet::packet request) { return offerOf(std::move(request)) == offerId; };
}

TEST(Script, ARequestTakesTheFirstQueuedAnswerThatFitsItAndTheLastOneStays) {
    Script script;
    script.add(ID_CARDPACK_OFFER_CLAIM, {claimReply(ERR_INVALID)}, forOffer(3));
    script.add(ID_CARDPACK_OFFER_CLAIM, {claimReply(ERR_INSUFFICIENT)}, forOffer(3));
    script.add(ID_CARDPACK_OFFER_CLAIM, {claimReply(ERR_SUCCESS)});

    // Offer 5 fits only the answer without a match, which stays for good.
    EXPECT_EQ(codeOf(script.take(claimRequest(5))), ERR_SUCCESS);
    // The two answers for offer 3 leave the queue in order, and the third request then falls
    // through to the one without a match.
    EXPECT_EQ(codeOf(script.take(claimRequest(3))), ERR_INVALID);
    EXPECT_EQ(codeOf(script.take(claimRequest(3))), ERR_INSUFFICIENT);
    EXPECT_EQ(codeOf(script.take(claimRequest(3))), ERR_SUCCESS);
    EXPECT_EQ(codeOf(script.take(claimRequest(5))), ERR_SUCCESS);
}

TEST(Script, AMatchReadsTheRequestFromItsStartAndARequestNoAnswerFitsGetsNone) {
    Script script;
    script.add(ID_CARDPACK_OFFER_CLAIM, {claimReply(ERR_DENIED)}, forOffer(8));
    torvinet::packet read = claimRequest(8);
    // From this read position nothing is left to decode; the match still sees offer 8 because take
    // rewinds its copy.
    read.readPos = static_cast<std::uint32_t>(read.bytes.size());
    EXPECT_EQ(codeOf(script.take(read)), ERR_DENIED);
    EXPECT_FALSE(script.take(claimRequest(9)));
    // The last answer stays, for the requests it fits.
    EXPECT_EQ(codeOf(script.take(claimRequest(8))), ERR_DENIED);
    EXPECT_FALSE(script.take(ID_BUY_CARD_PACK));
}

}  // namespace
}  // namespace testkit
