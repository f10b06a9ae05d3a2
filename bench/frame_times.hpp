#pragma once

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

// Prints the mean, median and largest of the frame times (nanoseconds) and how to count their
// instructions; 1 when no frame was measured.
inline int reportFrameTimes(const std::string& what, const std::string& bench, std::vector<double> frames) {
    if (frames.empty()) return 1;
    std::sort(frames.begin(), frames.end());
    const double sum = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::printf("%s: %zu frames, mean %.1f us, median %.1f us, max %.1f us per frame\n", what.c_str(), frames.size(),
                sum / static_cast<double>(frames.size()) / 1000, frames[frames.size() / 2] / 1000,
                frames.back() / 1000);
    std::printf("instructions per frame: bench/frame_callgrind.sh %s\n", bench.c_str());
    return 0;
}
