#pragma once

#include <cstddef>

// Bytes held through operator new in this binary (allocation_counter.cpp replaces it), and the
// most held at once since the last reset.
namespace allocation_counter {

std::size_t liveBytes();
// Starts a new peak at what is held now, and returns that.
std::size_t resetPeak();
std::size_t peakBytes();

}  // namespace allocation_counter
