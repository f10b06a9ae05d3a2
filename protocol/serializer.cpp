#include "protocol/serializer.hpp"

#include <algorithm>

#include "foundation/log.hpp"

namespace Serializer {

namespace detail {
void logUnknownEnumeration(const char* type, std::uint64_t value) {
    gameLog().error("Unknown {} {} read; field left unchanged", type, value);
}
}  // namespace detail

std::size_t count(bool write, torvinet::streambuffer& b, std::size_t size, std::size_t minWireSize) {
    torvinet::len_t n = size;
    b.srlz(write, n);
    if (write) return size;
    const std::size_t left = b.remaining();
    const std::size_t fit = left / minWireSize;
    if (n.value > fit) {
        gameLog().error("Count {} exceeds the {} bytes left; reading at most {}", n.value, left, fit);
        return fit;
    }
    return static_cast<std::size_t>(n.value);
}

}  // namespace Serializer
