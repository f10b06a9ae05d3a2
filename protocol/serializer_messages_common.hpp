#pragma once

#include <concepts>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "protocol/error_code.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer.hpp"
#include "protocol/serializer_records.hpp"
#include "torvinet/packet.hpp"

// What every message function shares: the id it stamps on the packet and the reading of result
// codes. Message functions set the id in both directions; a received packet already carries it.
namespace Serializer {

// A reply's result code. A payload that ends before its code, or holds only part of it, reads as
// a failure (ERR_UNKNOWN, a refused bid, a refused weapon) and is logged: an empty or cut reply
// must never pass for a success.
void resultCode(bool write, torvinet::packet& p, ErrorCode& code);
void resultCode(bool write, torvinet::packet& p, BidRespCode& code);
void resultCode(bool write, torvinet::packet& p, PowerupResp& code);

template <class T>
concept ResultCode = std::same_as<T, ErrorCode> || std::same_as<T, BidRespCode> || std::same_as<T, PowerupResp>;

namespace detail {
template <class T>
void messageValue(bool write, torvinet::packet& p, T& v) {
    if constexpr (ResultCode<T>)
        resultCode(write, p, v);
    else
        field(write, p, v);
}
}  // namespace detail

// Serialises each value in order: result codes as above, the rest as fields.
template <class... T>
void sequence([[maybe_unused]] bool write, [[maybe_unused]] torvinet::packet& p, T&... values) {
    (detail::messageValue(write, p, values), ...);
}

// Stamps the id, then serialises the values in order. With no values it only stamps the id, which
// is how a message without a body is written.
template <class... T>
void message(bool write, torvinet::packet& p, MessageID id, T&... values) {
    p.id = id;
    sequence(write, p, values...);
}

// A reply whose values follow its leading result code only on ERR_SUCCESS.
template <class... T>
void replyOnSuccess(bool write, torvinet::packet& p, MessageID id, ErrorCode& code, T&... values) {
    message(write, p, id, code);
    if (code != ERR_SUCCESS) return;
    sequence(write, p, values...);
}

// A reply that is its id and a result code alone, for any id.
void errorCode(MessageID id, bool write, torvinet::packet& p, ErrorCode& code);

// What a prize brings beside itself: a Card after a card prize, the packs after a pack prize,
// nothing after a currency. The prize must already be serialised.
void prizeGoods(bool write, torvinet::streambuffer& b, const AnyPrize& prize, Card& goodsCard,
                std::vector<CardPack>& goodsPacks);

}  // namespace Serializer
