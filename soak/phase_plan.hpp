#pragma once

#include <chrono>
#include <random>
#include <vector>

namespace soak {

// A stretch of the run in which the clients send (busy) or leave the line to heartbeats (quiet).
struct Phase {
    std::chrono::milliseconds start;
    std::chrono::milliseconds end;
    bool busy;
};

// Alternating busy and quiet phases covering [0, length), busy first.
std::vector<Phase> planPhases(std::chrono::milliseconds length, std::mt19937_64& random);

// False outside the plan.
bool busyAt(const std::vector<Phase>& plan, std::chrono::milliseconds elapsed);

}  // namespace soak
