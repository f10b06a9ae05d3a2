#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

// Records keep lots, gamers and users by their signed 32-bit ids.
using IdSet = std::unordered_set<std::int32_t>;

template <class Record>
using ById = std::unordered_map<std::int32_t, Record>;
