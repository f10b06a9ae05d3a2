#pragma once

#include <cstdint>

namespace torvinet {

// A count with its own variable-length byte form (frame lengths, string lengths, element counts).
// A distinct type so that serialising it never picks the fixed-width 64-bit overload.
struct len_t {
    std::uint64_t value = 0;

    constexpr len_t() = default;
    constexpr len_t(std::uint64_t v) : value(v) {}  // NOLINT: counts convert freely
    constexpr operator std::uint64_t() const { return value; }
};

}  // namespace torvinet
