#include "protocol/serializer.hpp"

#include <algorithm>

#include "foundation/log.hpp"

namespace Serializer {

namespace detail {
void logUnknownEnumeration(const char* type, std::uint64_t value) {
    gameLog().error("Unknown {} {} read; field left unchanged", type, value);
}
}  // namespace detail

std::size_t count(bool write, torvinet::streambuffer& b, std::size_t size) {
    torvinet::len_t n = size;
    b.srlz(write, n);
    if (write) return size;
    const std::size_t left = b.remaining();
    if (n.value > left) {
        gameLog().error("Count {} exceeds the {} bytes left; reading at most {}", n.value, left, left);
        return left;
    }
    return static_cast<std::size_t>(n.value);
}

}  // namespace Serializer
