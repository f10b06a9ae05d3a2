/*
 * Encodes and decodes the wider length forms and fixed-point floats over the shared byte vector.
 * Writes append at the back, while reads advance readPos. The inline len_t overload keeps values
 * up to 250 for itself and sends the rest here, which is why the markers start at 0xFB (251).
 */
#include "torvinet/streambuffer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace torvinet {

namespace {

constexpr std::uint8_t kLen8 = 0xFB;
constexpr std::uint8_t kLen16 = 0xFC;
constexpr std::uint8_t kLen32 = 0xFD;
constexpr std::uint8_t kLen64 = 0xFE;
constexpr std::uint8_t kLenInvalid = 0xFF;

}  // namespace

void streambuffer::srlzWideLen(bool write, len_t& value) {
    if (write) {
        // The narrowest form that fits wins: 251 becomes FB FB, and 256 becomes FC 01 00.
        const std::uint64_t v = value.value;
        if (v <= 0xFF) {
            bytes.push_back(kLen8);
            detail::appendBigEndian(bytes, static_cast<std::uint8_t>(v));
        } else if (v <= 0xFFFF) {
            bytes.push_back(kLen16);
            detail::appendBigEndian(bytes, static_cast<std::uint16_t>(v));
        } else if (v <= 0xFFFFFFFF) {
            bytes.push_back(kLen32);
            detail::appendBigEndian(bytes, static_cast<std::uint32_t>(v));
        } else {
            bytes.push_back(kLen64);
            detail::appendBigEndian(bytes, v);
        }
        return;
    }
    // An empty buffer also fails the inline one-byte test, so it ends here and reads as 0.
    if (remaining() < 1) {
        value = 0;
        return;
    }
    const std::uint8_t marker = bytes[readPos++];
    if (marker == kLenInvalid) return;
    // Only FE is left for width 8: the inline overload took bytes up to 250 and FF returned above.
    const std::size_t width = marker == kLen8 ? 1 : marker == kLen16 ? 2 : marker == kLen32 ? 4 : 8;
    // The marker stays consumed here, so a short read leaves readPos one further on.
    if (remaining() < width) {
        value = 0;
        return;
    }
    const std::uint8_t* in = bytes.data() + readPos;
    value = width == 1 ? detail::loadBigEndian<std::uint8_t>(in)
          : width == 2 ? detail::loadBigEndian<std::uint16_t>(in)
          : width == 4 ? detail::loadBigEndian<std::uint32_t>(in)
                       : detail::loadBigEndian<std::uint64_t>(in);
    readPos += static_cast<std::uint32_t>(width);
}

void streambuffer::srlz(bool write, float& value) {
    // With precision 16 the scale is 65536, so 1.5 is stored as 98304, or 00 01 80 00.
    const float scale = std::ldexp(1.0f, static_cast<int>(precision));
    if (write) {
        // Saturate rather than overflow the 32-bit fixed-point form.
        const float scaled = value * scale;
        std::int32_t fixed = 0;
        if (std::isnan(scaled)) {
            fixed = 0;
        } else if (scaled >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
            // As a float the int32 maximum rounds up to 2147483648, so >= also catches that value,
            // which the cast below could not hold.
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

void streambuffer::reserveMore(std::size_t extra) {
    const std::size_t needed = bytes.size() + extra;
    // Reserving only what is needed could reallocate on each small call. With capacity 100, size
    // 90 and 20 extra, this reserves 200 rather than 110.
    if (needed > bytes.capacity()) bytes.reserve(std::max(needed, 2 * bytes.capacity()));
}


}  // namespace torvinet
