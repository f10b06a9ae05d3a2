/*
 * Reads and writes result codes so that a missing or cut one turns into a failure, and serialises
 * the goods that belong to a prize. The resultCode overloads differ only in the failure value they
 * hand to one shared template, which looks ahead in the buffer before it reads.
 */
#include "protocol/serializer_messages_common.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/log.hpp"

namespace Serializer {

namespace {

// Any bid code but 0 is a refusal.
constexpr auto kBidRefused = static_cast<BidRespCode>(1);

// Whether a complete len_t starts at the read position (a marker byte needs its whole number).
bool wholeLenAhead(const torvinet::streambuffer& b) {
    if (b.remaining() == 0) return false;
    const std::uint8_t first = b.bytes[b.readPos];
    // Values up to 250 are their own single byte.
    if (first <= 250) return true;
    if (first == 0xFF) return false;
    constexpr std::array<std::size_t, 4> kWidthAfterMarker = {1, 2, 4, 8};  // FB, FC, FD, FE
    // Strictly greater, because remaining() still counts the marker: FC needs two more bytes, so
    // at least three must be left.
    return b.remaining() > kWidthAfterMarker[first - 0xFB];
}

template <class Code>
void codeOrFailure(bool write, torvinet::packet& p, Code& code, Code failure) {
    // Must be taken before enumeration() moves the read position. Writing counts as whole.
    const bool whole = write || wholeLenAhead(p);
    enumeration(write, p, code);
    if (whole) return;
    gameLog().error("{} ends before its result code; read as a failure", getMessageIDStr(p.id));
    // Overrides whatever the partial read left in code; FC 00 could otherwise pass for 0, a
    // success.
    code = failure;
}

}  // namespace

void resultCode(bool write, torvinet::packet& p, ErrorCode& code) { codeOrFailure(write, p, code, ERR_UNKNOWN); }

void resultCode(bool write, torvinet::packet& p, BidRespCode& code) { codeOrFailure(write, p, code, kBidRefused); }

void resultCode(bool write, torvinet::packet& p, PowerupResp& code) {
    codeOrFailure(write, p, code, PowerupResp::REFUSED);
}

void errorCode(MessageID id, bool write, torvinet::packet& p, ErrorCode& code) { message(write, p, id, code); }

void prizeGoods(bool write, torvinet::streambuffer& b, const AnyPrize& prize, Card& goodsCard,
                std::vector<CardPack>& goodsPacks) {
    switch (anyPrizeType(prize)) {
        case AnyPrizeType::CARD:
            card(write, b, goodsCard);
            break;
        case AnyPrizeType::PACKS:
            cardPacks(write, b, goodsPacks);
            break;
        default:
            break;
    }
}

}  // namespace Serializer
