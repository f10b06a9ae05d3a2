#pragma once

// Test support for the message functions: field-wise equality for the payload records that the
// wire-record support does not cover, and a packet as it arrives from the server.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "protocol/serializer_messages_replies.hpp"
#include "protocol/records_test_support.hpp"

inline auto fields(const Notification& v) { return std::tie(v.type, v.value); }
inline auto fields(const EnergyChange& v) { return std::tie(v.userId, v.energy); }
inline auto fields(const CollectedPrize& v) { return std::tie(v.prize, v.card, v.packs); }

namespace testing_messages {

using Bytes = std::vector<std::uint8_t>;

// A received packet: the payload with the read position at its start.
inline torvinet::packet received(std::uint8_t id, Bytes payload) {
    torvinet::packet p;
    p.id = id;
    p.bytes = std::move(payload);
    return p;
}

// The packet that a message function writes for the given values.
template <class... F>
torvinet::packet written(void (*fn)(bool, torvinet::packet&, F&...), std::type_identity_t<F>... values) {
    torvinet::packet p;
    fn(true, p, values...);
    return p;
}

// What a message function reads from a payload into variables that start as `start`.
template <class... F>
std::tuple<F...> readFrom(void (*fn)(bool, torvinet::packet&, F&...), Bytes payload, std::type_identity_t<F>... start) {
    torvinet::packet p = received(0, std::move(payload));
    fn(false, p, start...);
    return {std::move(start)...};
}

// Big-endian numbers as the wire carries them.
template <class T>
Bytes be(T value) {
    Bytes out(sizeof(T));
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = sizeof(T); i-- > 0;) {
        out[i] = static_cast<std::uint8_t>(u & 0xFF);
        u = static_cast<std::make_unsigned_t<T>>(u >> 8);
    }
    return out;
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A short string as the wire carries it: its one-byte length, then its bytes.
inline Bytes str(std::string_view text) {
    Bytes out{static_cast<std::uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// A written message against the bytes it must hold.
struct Golden {
    std::string label;
    torvinet::packet packet;
    std::uint8_t id;
    Bytes payload;
};

// A record's bytes, from its own record function.
template <class T>
Bytes recordBytes(void (*fn)(bool, torvinet::streambuffer&, T&), std::type_identity_t<T> value) {
    torvinet::streambuffer b;
    fn(true, b, value);
    return b.bytes;
}

}  // namespace testing_messages
