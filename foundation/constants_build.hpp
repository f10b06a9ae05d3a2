#pragma once

#include <initializer_list>
#include <map>
#include <type_traits>

// Builds a table keyed by consecutive enumeration values, so that each table reads as one row
// in key order.
template <class Enum, class Value>
std::map<Enum, Value> consecutiveFrom(Enum first, std::initializer_list<Value> values) {
    std::map<Enum, Value> table;
    auto key = static_cast<std::underlying_type_t<Enum>>(first);
    for (const Value& value : values) table.emplace(static_cast<Enum>(key++), value);
    return table;
}
