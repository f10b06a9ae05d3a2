/*
 * Implements the serializer's untemplated helpers: logging of unknown enumeration values and the
 * limits on counts read from a buffer.
 */
#include "protocol/serializer.hpp"

#include <algorithm>

#include "foundation/log.hpp"

namespace Serializer {

namespace detail {
void logUnknownEnumeration(const char* type, std::uint64_t value) {
    gameLog().error("Unknown {} {} read; field left unchanged", type, value);
}
}  // namespace detail

std::size_t capped(const torvinet::streambuffer& b, std::uint64_t announced, std::size_t minWireSize) {
    const std::size_t left = b.remaining();
    // minWireSize must not be zero. With 10 bytes left and elements of 4, fit is 2, so an
    // announced 3 is cut to 2.
    const std::size_t fit = left / minWireSize;
    if (announced > fit) {
        gameLog().error("Count {} exceeds the {} bytes left; reading at most {}", announced, left, fit);
        return fit;
    }
    return static_cast<std::size_t>(announced);
}

std::size_t count(bool write, torvinet::streambuffer& b, std::size_t size) {
    torvinet::len_t n = size;
    b.srlz(write, n);
    // The element type is unknown here, so one byte each is assumed.
    return write ? size : capped(b, n.value, 1);
}

}  // namespace Serializer
