#pragma once

#include <cstdint>
#include <vector>

#include "protocol/wire_records_contest.hpp"

namespace engine {
class Node;
}  // namespace engine

// The columns of an athlete's fantasy-points chart, one per recent game, added to the chart's
// background: the date, and a bar up (green) or down (red) by the points against the league
// average, or "DNP". Without games, "NO GAMES PLAYED" across the middle.
void addPerformanceColumns(engine::Node& chart, const std::vector<Performance>& performances);

// The bar's length in percent for a performance byte: full at 127 above and -128 below, never
// less than 1.
float performanceBarPercent(std::int8_t value);
