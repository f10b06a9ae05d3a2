#include "torvinet/streambuffer.hpp"

#include <cmath>
#include <limits>
#include <type_traits>

namespace torvinet {

namespace {

constexpr std::uint8_t kLen8 = 0xFB;
constexpr std::uint8_t kLen16 = 0xFC;
constexpr std::uint8_t kLen32 = 0xFD;
constexpr std::uint8_t kLen64 = 0xFE;
constexpr std::uint8_t kLenInvalid = 0xFF;
constexpr std::uint64_t kLenOneByteMax = 250;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t readBigEndian(const std::uint8_t* in, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | in[i];
    return value;
}

}  // namespace

template <typename T>
void streambuffer::srlzInteger(bool write, T& value) {
    using U = std::make_unsigned_t<T>;
    constexpr std::size_t width = sizeof(T);
    if (write) {
        appendBigEndian(bytes, static_cast<U>(value), width);
        return;
    }
    if (remaining() < width) return;
    value = static_cast<T>(static_cast<U>(readBigEndian(bytes.data() + readPos, width)));
    readPos += width;
}

void streambuffer::srlz(bool write, std::int8_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::uint8_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::int16_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::uint16_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::int32_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::uint32_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::int64_t& value) { srlzInteger(write, value); }
void streambuffer::srlz(bool write, std::uint64_t& value) { srlzInteger(write, value); }

void streambuffer::srlz(bool write, bool& value) {
    if (write) {
        bytes.push_back(value ? 1 : 0);
        return;
    }
    if (remaining() < 1) return;
    value = bytes[readPos++] != 0;
}

void streambuffer::srlz(bool write, len_t& value) {
    if (write) {
        const std::uint64_t v = value.value;
        if (v <= kLenOneByteMax) {
            bytes.push_back(static_cast<std::uint8_t>(v));
        } else if (v <= 0xFF) {
            bytes.push_back(kLen8);
            appendBigEndian(bytes, v, 1);
        } else if (v <= 0xFFFF) {
            bytes.push_back(kLen16);
            appendBigEndian(bytes, v, 2);
        } else if (v <= 0xFFFFFFFF) {
            bytes.push_back(kLen32);
            appendBigEndian(bytes, v, 4);
        } else {
            bytes.push_back(kLen64);
            appendBigEndian(bytes, v, 8);
        }
        return;
    }
    if (remaining() < 1) {
        value = 0;
        return;
    }
    const std::uint8_t marker = bytes[readPos++];
    if (marker <= kLenOneByteMax) {
        value = marker;
        return;
    }
    if (marker == kLenInvalid) return;
    const std::size_t width = marker == kLen8 ? 1 : marker == kLen16 ? 2 : marker == kLen32 ? 4 : 8;
    if (remaining() < width) {
        value = 0;
        return;
    }
    value = readBigEndian(bytes.data() + readPos, width);
    readPos += width;
}

void streambuffer::srlz(bool write, float& value) {
    const float scale = std::ldexp(1.0f, static_cast<int>(precision));
    if (write) {
        // Saturate rather than overflow the 32-bit fixed-point form.
        const float scaled = value * scale;
        std::int32_t fixed = 0;
        if (std::isnan(scaled)) {
            fixed = 0;
        } else if (scaled >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
            fixed = std::numeric_limits<std::int32_t>::max();
        } else if (scaled <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
            fixed = std::numeric_limits<std::int32_t>::min();
        } else {
            fixed = static_cast<std::int32_t>(scaled);
        }
        srlzInteger(true, fixed);
        return;
    }
    if (remaining() < sizeof(std::int32_t)) {
        value = 0.0f;
        return;
    }
    std::int32_t fixed = 0;
    srlzInteger(false, fixed);
    value = static_cast<float>(fixed) / scale;
}

template <typename Bytes>
void streambuffer::srlzBytes(bool write, Bytes& value) {
    if (write) {
        len_t length = value.size();
        srlz(true, length);
        bytes.insert(bytes.end(), value.begin(), value.end());
        return;
    }
    len_t length;
    srlz(false, length);
    // Compared without narrowing, so a huge length can never wrap into range.
    if (length.value > remaining()) return;
    const auto first = bytes.begin() + readPos;
    value.assign(first, first + static_cast<std::ptrdiff_t>(length.value));
    readPos += static_cast<std::uint32_t>(length.value);
}

void streambuffer::srlz(bool write, std::string& value) { srlzBytes(write, value); }
void streambuffer::srlz(bool write, std::vector<std::uint8_t>& value) { srlzBytes(write, value); }

}  // namespace torvinet
