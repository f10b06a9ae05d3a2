#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "torvinet/len.hpp"

namespace torvinet {

namespace detail {

// Swaps between host and network order; its own inverse, so it serves both directions.
template <std::unsigned_integral U>
constexpr U bigEndian(U value) {
    if constexpr (std::endian::native == std::endian::big || sizeof(U) == 1)
        return value;
    else if constexpr (sizeof(U) == 2)
        return __builtin_bswap16(value);
    else if constexpr (sizeof(U) == 4)
        return __builtin_bswap32(value);
    else
        return __builtin_bswap64(value);
}

template <std::unsigned_integral U>
void appendBigEndian(std::vector<std::uint8_t>& out, U value) {
    const U wire = bigEndian(value);
    const auto* first = reinterpret_cast<const std::uint8_t*>(&wire);
    out.insert(out.end(), first, first + sizeof(U));
}

template <std::unsigned_integral U>
U loadBigEndian(const std::uint8_t* in) {
    U wire;
    std::memcpy(&wire, in, sizeof(U));
    return bigEndian(wire);
}

}  // namespace detail

// A growable byte buffer written at the back and read from the front. Each srlz overload
// writes when `write` is true and reads otherwise, so one function describes a record both
// ways. Reads are forgiving: a short read never throws and leaves the value as documented
// per type (callers that care compare read positions).
class streambuffer {
public:
    std::vector<std::uint8_t> bytes;
    std::uint32_t readPos = 0;
    std::uint32_t precision = 16;  // fraction bits of fixed-point floats

    std::size_t remaining() const { return readPos < bytes.size() ? bytes.size() - readPos : 0; }

    // Room for `extra` more bytes ahead of a run of writes; growth stays geometric, so many small
    // calls cost no more than the appends themselves.
    void reserveMore(std::size_t extra);

    // Most counts, lengths and enumerations take the one-byte form; the wider ones go out of line.
    void srlz(bool write, len_t& value) {
        if (write ? value.value <= kLenOneByteMax : remaining() > 0 && bytes[readPos] <= kLenOneByteMax) {
            if (write)
                bytes.push_back(static_cast<std::uint8_t>(value.value));
            else
                value = bytes[readPos++];
            return;
        }
        srlzWideLen(write, value);
    }
    void srlz(bool write, bool& value) {
        if (write) {
            bytes.push_back(value ? 1 : 0);
        } else if (remaining() >= 1) {
            value = bytes[readPos++] != 0;
        }
    }
    void srlz(bool write, std::int8_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::uint8_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::int16_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::uint16_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::int32_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::uint32_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::int64_t& value) { srlzInteger(write, value); }
    void srlz(bool write, std::uint64_t& value) { srlzInteger(write, value); }
    void srlz(bool write, float& value);
    void srlz(bool write, std::string& value) { srlzBytes(write, value); }
    void srlz(bool write, std::vector<std::uint8_t>& value) { srlzBytes(write, value); }

private:
    static constexpr std::uint64_t kLenOneByteMax = 250;

    void srlzWideLen(bool write, len_t& value);
    // Big-endian at the value's own width; a short read leaves value and position unchanged.
    template <typename T>
    void srlzInteger(bool write, T& value) {
        using U = std::make_unsigned_t<T>;
        if (write) {
            detail::appendBigEndian(bytes, static_cast<U>(value));
        } else if (remaining() >= sizeof(T)) {
            value = static_cast<T>(detail::loadBigEndian<U>(bytes.data() + readPos));
            readPos += sizeof(T);
        }
    }
    // A len_t length, then the raw bytes. A read whose bytes are not all there keeps the value.
    template <typename Bytes>
    void srlzBytes(bool write, Bytes& value) {
        // Read from zero: an FF length, which leaves its count unchanged, reads as empty.
        len_t length = write ? value.size() : 0;
        srlz(write, length);
        if (write) {
            const auto* first = reinterpret_cast<const std::uint8_t*>(value.data());
            bytes.insert(bytes.end(), first, first + value.size());
            return;
        }
        // Compared without narrowing, so a huge length can never wrap into range.
        if (length.value > remaining()) return;
        const auto* first = reinterpret_cast<const typename Bytes::value_type*>(bytes.data() + readPos);
        value.assign(first, first + length.value);
        readPos += static_cast<std::uint32_t>(length.value);
    }
};

}  // namespace torvinet
