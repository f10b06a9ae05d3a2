/*
 * Writes values as text, choosing the layout from the static type while compiling. A field writes
 * the indentation, the name and a colon, then value finishes the line: scalars, strings, bytes and
 * sets stay on it, while records, pairs, maps and other sequences continue on deeper lines. Those
 * deeper lines come from field again, directly or through a record's describe, so the nesting
 * follows the data. The depth is the one piece of state that changes, and nested raises and lowers
 * it around each body.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/error_code.hpp"

// Decoded payloads as indented "name: value" lines for reading captures by hand. Records are
// listed field by field through describe(WireText&, const Record&) (wiredump_records.hpp);
// unordered containers are listed in key order so that a dump reads the same every time.
class WireText;

// The overloads are looked up where this is first tested for a type, so they must be declared by
// then. WireText is only forward declared at this point, which is enough for a reference.
template <class T>
concept Described = requires(WireText& text, const T& v) {
    describe(text, v);
};
template <class T>
concept PairLike = requires {
    typename T::first_type;
    typename T::second_type;
};
template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
};
// A map has a key_type too, and value tests for sets before maps, so without the exclusion maps
// would be taken for sets.
template <class T>
concept SetLike = requires {
    typename T::key_type;
}
&&!MapLike<T>;
template <class T>
concept Sequence = requires(const T& v) {
    typename T::value_type;
    v.begin();
    v.end();
};
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

class WireText {
public:
    explicit WireText(std::ostream& out) : out_(out) {}

    template <class T>
    void field(std::string_view name, const T& v) {
        indent();
        out_ << name << ':';
        value(v);
    }

    // Pairs of a name and its value, in order.
    template <class T, class... Rest>
    void fields(std::string_view name, const T& v, const Rest&... rest) {
        field(name, v);
        if constexpr (sizeof...(Rest) > 0) fields(rest...);
    }

private:
    std::ostream& out_;
    int depth_ = 0;

    // Two spaces a level: depth 3 gives six.
    void indent() { out_ << std::string(static_cast<std::size_t>(depth_) * 2, ' '); }

    template <class T>
    void value(const T& v) {
        // The order of the branches matters, since a type can satisfy several. A string is also a
        // sequence of scalars, and without its own earlier branch "Hi" would come out as [72,
        // 105]; a byte vector would likewise become a decimal list.
        if constexpr (Described<T>) {
            out_ << '\n';
            nested([&] { describe(*this, v); });
        } else if constexpr (std::is_same_v<T, std::string>) {
            out_ << ' ' << quoted(v) << '\n';
        } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            // The bytes 1 and 171 give "2 bytes 01 AB"; an empty vector gives "0 bytes".
            out_ << " " << v.size() << " bytes" << hex(v) << '\n';
        } else if constexpr (Scalar<T>) {
            out_ << ' ' << scalar(v) << '\n';
        } else if constexpr (PairLike<T>) {
            out_ << '\n';
            nested([&] {
                field("first", v.first);
                field("second", v.second);
            });
        } else if constexpr (SetLike<T> || (Sequence<T> && Scalar<typename T::value_type>)) {
            // Elements are written by scalar, so a set of strings or records does not compile.
            out_ << ' ' << inlineList(v) << '\n';
        } else if constexpr (MapLike<T>) {
            out_ << ' ' << v.size() << (v.size() == 1 ? " entry" : " entries") << '\n';
            // Pointers spare a copy of each entry, and they stay valid because the container is
            // not changed while it is listed.
            std::vector<const typename T::value_type*> entries;
            for (const auto& e : v) entries.push_back(&e);
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            nested([&] {
                // The key goes through scalar, so it has to be a number or an enum. The mapped
                // value can be anything that value accepts.
                for (const auto* e : entries) field("[" + scalar(e->first) + "]", e->second);
            });
        } else {
            // A type that fits no layout stops the build here instead of being left out of the
            // dump.
            static_assert(Sequence<T>, "no way to show this field");
            out_ << ' ' << v.size() << (v.size() == 1 ? " entry" : " entries") << '\n';
            nested([&] {
                std::size_t i = 0;
                for (const auto& e : v) field("[" + std::to_string(i++) + "]", e);
            });
        }
    }

    template <class Body>
    void nested(Body body) {
        ++depth_;
        body();
        --depth_;
    }

    template <class T>
    static std::string scalar(const T& v) {
        if constexpr (std::is_same_v<T, ErrorCode>) {
            // Tested ahead of the general branches so that a known code also shows its name. A
            // code beyond the table, which a capture may well hold, prints as a bare number
            // instead of indexing past the end.
            return v < kErrorCodeNames.size() ? std::to_string(+v) + " " + std::string(kErrorCodeNames[v])
                                              : std::to_string(+v);
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(+static_cast<std::underlying_type_t<T>>(v));
        } else if constexpr (std::is_same_v<T, bool>) {
            return v ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
            std::string text = std::to_string(v);
            // to_string writes six decimals, so 2.5 arrives as 2.500000 and is cut back to 2.5.
            // The point stops the cut, so 10.000000 becomes "10." and then 10, keeping its own
            // zero.
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        } else {
            return std::to_string(+v);
        }
    }

    template <class C>
    static std::string inlineList(const C& c) {
        // Works on a copy because an unordered set cannot be sorted in place. A set of 7 and 3
        // gives {3, 7}, while a vector keeps its order and gives [7, 3].
        std::vector<typename C::value_type> items(c.begin(), c.end());
        if constexpr (SetLike<C>) std::sort(items.begin(), items.end());
        std::string text = SetLike<C> ? "{" : "[";
        for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : ", ") + scalar(items[i]);
        return text + (SetLike<C> ? "}" : "]");
    }

    static std::string quoted(std::string_view s);
    static std::string hex(const std::vector<std::uint8_t>& bytes);
};
