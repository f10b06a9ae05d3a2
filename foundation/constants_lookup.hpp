#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "foundation/log.hpp"

// Guarded reads of the constant tables. Keys and indexes often come straight from the server,
// so a missing key or an index past the end logs an error naming the caller and yields a
// fallback instead of throwing, inserting or reading out of range.

namespace constants_detail {

template <class Key>
long long keyForLog(Key key) {
    if constexpr (std::is_enum_v<Key>)
        return static_cast<long long>(static_cast<std::underlying_type_t<Key>>(key));
    else
        return static_cast<long long>(key);
}

// The caller is named by __builtin_FILE/__builtin_LINE: clang 14 has no std::source_location.
void logMissingEntry(long long key, const char* file, int line);

}  // namespace constants_detail

// Entry of a map table, or the fallback.
template <class Map>
typename Map::mapped_type lookup(const Map& table, const typename Map::key_type& key,
                                 typename Map::mapped_type fallback = {},
                                 const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (auto it = table.find(key); it != table.end()) return it->second;
    constants_detail::logMissingEntry(constants_detail::keyForLog(key), file, line);
    return fallback;
}

// Entry of a fixed array indexed by an enumeration's value or an integer, or the fallback.
template <class T, std::size_t N, class Index>
    requires(std::is_enum_v<Index> || std::is_integral_v<Index>)
T lookup(const std::array<T, N>& table, Index index, T fallback = {},
         const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    const long long position = constants_detail::keyForLog(index);
    if (position >= 0 && static_cast<unsigned long long>(position) < N) return table[static_cast<std::size_t>(position)];
    constants_detail::logMissingEntry(position, file, line);
    return fallback;
}
