#pragma once

#include <chrono>
#include <thread>

namespace torvinet::tools {

// Runs `step` until it returns true or the real-time limit passes; true when it succeeded.
template <typename Step>
bool poll_until(Step&& step, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (step()) return true;
        std::this_thread::yield();
    }
    return false;
}

}  // namespace torvinet::tools
