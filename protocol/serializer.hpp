#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/constants_enums.hpp"
#include "torvinet/len.hpp"
#include "torvinet/streambuffer.hpp"

// One function per message and per wire record, called as Serializer::name(write, buffer,
// fields...). With write true it appends the fields; with write false it reads them, in the same
// order, into the same references, so the two directions cannot drift apart. Record functions take
// the buffer (a packet is one) and set no message id; message functions take the packet and set it.
//
// An optional tail is a plain `if` on the field just serialised: the writer tests its own value,
// the reader the value it has just read, and both stop at the same byte.
//
// Reads are forgiving (see torvinet::streambuffer) and never trust a count: a container never
// makes more elements than the bytes left could hold at the element's smallest wire size, so what
// a count costs in memory is bounded by the bytes that came.
namespace Serializer {

// The fewest bytes one value of T takes on the wire: numbers at their width, enumerations,
// strings and byte vectors at one byte (a len_t). Records that travel in vectors state theirs
// beside their functions (serializer_records.hpp); one that does not fails to compile.
template <class T>
inline constexpr std::size_t kMinWireSize = [] {
    if constexpr (std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::uint8_t>>)
        return std::size_t{1};
    else if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else
        static_assert(sizeof(T) == 0, "state the smallest wire size of this vector element");
}();

// Enumerations whose value indexes a table are checked on reading; an unknown value is logged
// and the field keeps what it held.
template <class E>
struct WireRange {
    static constexpr bool checked = false;
};
template <>
struct WireRange<UserRank> {
    static constexpr bool checked = true;
    static constexpr std::uint64_t max = static_cast<std::uint64_t>(UserRank::GOAT);
    static constexpr const char* name = "UserRank";
};

namespace detail {
void logUnknownEnumeration(const char* type, std::uint64_t value);
}

// An enumeration (or an integer carried as one) travels as a len_t of its value; reading keeps
// the low bytes that fit the field.
template <class T>
    requires(std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>))
void enumeration(bool write, torvinet::streambuffer& b, T& v) {
    using Raw = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    using Unsigned = std::make_unsigned_t<Raw>;
    torvinet::len_t wire = write ? static_cast<std::uint64_t>(static_cast<Unsigned>(static_cast<Raw>(v))) : 0;
    b.srlz(write, wire);
    if (write) return;
    if constexpr (WireRange<T>::checked) {
        if (wire.value > WireRange<T>::max) {
            detail::logUnknownEnumeration(WireRange<T>::name, wire.value);
            return;
        }
    }
    v = static_cast<T>(static_cast<Raw>(static_cast<Unsigned>(wire.value)));
}

// Any single value: enumerations as len_t, everything else as the stream buffer lays it out.
template <class T>
void field(bool write, torvinet::streambuffer& b, T& v) {
    if constexpr (std::is_enum_v<T>)
        enumeration(write, b, v);
    else
        b.srlz(write, v);
}

// A fixed number of values, each as a field; no count travels.
template <class T, std::size_t N>
void array(bool write, torvinet::streambuffer& b, std::array<T, N>& values) {
    for (T& v : values) field(write, b, v);
}

// `field` as a value that container helpers take as their default element function.
inline constexpr auto fieldFn = [](bool write, torvinet::streambuffer& b, auto& v) { field(write, b, v); };

// A count just read, capped (and logged when cut) at the elements of `minWireSize` bytes that the
// bytes left can hold.
std::size_t capped(const torvinet::streambuffer& b, std::uint64_t announced, std::size_t minWireSize);

// Writes `size` as a len_t, or reads a count and caps it at the bytes left (sets and maps, whose
// elements are made only as the data holds them).
std::size_t count(bool write, torvinet::streambuffer& b, std::size_t size);

// The elements of a vector whose count has already been serialised (some messages put a field
// between the count and the elements). Reading fills up to `n` elements in place, at most what
// the bytes left can hold, and ends the vector where the data runs out: an element of which not
// one byte is there is not made.
template <class T, class Element = decltype(fieldFn)>
void elements(bool write, torvinet::streambuffer& b, std::vector<T>& v, std::size_t n, Element element = fieldFn) {
    constexpr std::size_t minWireSize = kMinWireSize<T>;
    if (write) {
        n = std::min(n, v.size());
        b.reserveMore(n * minWireSize);
        for (std::size_t i = 0; i < n; ++i) element(true, b, v[i]);
        return;
    }
    n = std::min(n, b.remaining() / minWireSize);
    std::size_t held = 0;
    for (; held < n && b.remaining() > 0; ++held) {
        const std::uint32_t before = b.readPos;
        element(false, b, held < v.size() ? v[held] : v.emplace_back());
        if (b.readPos == before) break;  // the data holds nothing of it, nor of any after it
    }
    v.resize(held);
}

// A vector: count, then each element. A count that the bytes left could hold is trusted for a
// reservation; one they could not is a lie, and the vector then grows only with what the data holds.
template <class T, class Element = decltype(fieldFn)>
void vector(bool write, torvinet::streambuffer& b, std::vector<T>& v, Element element = fieldFn) {
    torvinet::len_t announced = v.size();
    b.srlz(write, announced);
    const std::size_t n = write ? v.size() : capped(b, announced.value, kMinWireSize<T>);
    if (!write && n == announced.value) v.reserve(n);
    elements(write, b, v, n, element);
}

namespace detail {
// Reads up to `n` elements, handing each one that consumed bytes to `store`; an element the data
// does not hold at all is not stored.
template <class Read, class Store>
void readEach(torvinet::streambuffer& b, std::size_t n, Read read, Store store) {
    for (std::size_t i = 0; i < n && b.remaining() > 0; ++i) {
        const auto before = b.readPos;
        auto item = read();
        if (b.readPos != before) store(std::move(item));
    }
}
}  // namespace detail

// A set (unordered set of ids or ordered set of enumerations): count, then each element. Reading
// inserts into what the set already holds.
template <class Set, class Element = decltype(fieldFn)>
void container(bool write, torvinet::streambuffer& b, Set& s, Element element = fieldFn) {
    using T = typename Set::value_type;
    const std::size_t n = count(write, b, s.size());
    if (write) {
        for (T item : s) element(true, b, item);
        return;
    }
    detail::readEach(
        b, n,
        [&] {
            T item{};
            element(false, b, item);
            return item;
        },
        [&](T&& item) { s.insert(std::move(item)); });
}

// What a map reader does with the entries it already holds and with a key it meets again.
enum class MapRead {
    overwrite,     // a key read replaces the entry held under it
    keepExisting,  // an entry already held keeps its value
    emptyFirst,    // the map is cleared before reading
};

namespace detail {
// Reads up to `n` entries, each as the (key, value) pair that `read` returns, into the map.
template <class Map, class Read>
void readEntries(torvinet::streambuffer& b, Map& m, MapRead mode, std::size_t n, Read read) {
    if (mode == MapRead::emptyFirst) m.clear();
    using Entry = std::pair<typename Map::key_type, typename Map::mapped_type>;
    readEach(b, n, read, [&](Entry&& entry) {
        if (mode == MapRead::keepExisting)
            m.try_emplace(std::move(entry.first), std::move(entry.second));
        else
            m.insert_or_assign(std::move(entry.first), std::move(entry.second));
    });
}
}  // namespace detail

// A map with its keys: count, then per entry the key (as a field) and the value.
template <class Map, class Element = decltype(fieldFn)>
void map(bool write, torvinet::streambuffer& b, Map& m, MapRead mode, Element element = fieldFn) {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    const std::size_t n = count(write, b, m.size());
    if (write) {
        for (auto& [key, value] : m) {
            K k = key;
            field(true, b, k);
            element(true, b, value);
        }
        return;
    }
    detail::readEntries(b, m, mode, n, [&] {
        std::pair<K, V> entry{};
        field(false, b, entry.first);
        element(false, b, entry.second);
        return entry;
    });
}

// A map that travels as its values only, each stored under its own key field (`keyOf(value)`).
template <class Map, class KeyOf, class Element>
void keyedMap(bool write, torvinet::streambuffer& b, Map& m, MapRead mode, KeyOf keyOf, Element element) {
    using V = typename Map::mapped_type;
    const std::size_t n = count(write, b, m.size());
    if (write) {
        for (auto& entry : m) element(true, b, entry.second);
        return;
    }
    detail::readEntries(b, m, mode, n, [&] {
        V value{};
        element(false, b, value);
        auto key = keyOf(value);
        return std::pair<typename Map::key_type, V>(std::move(key), std::move(value));
    });
}

}  // namespace Serializer
