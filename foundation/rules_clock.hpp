#pragma once

#include <cstdint>

// Wall-clock milliseconds since the Unix epoch, read from the engine's installed clock so that
// the pick game's timers follow the clock that tests step.
std::uint64_t cur_time();

// Installs a plain millisecond function as the engine's clock; nullptr puts the system clock
// back. For callers that only need the wall clock; others install an engine::Clock directly.
using WallClockMillis = std::uint64_t (*)();
void setWallClockSource(WallClockMillis source);
