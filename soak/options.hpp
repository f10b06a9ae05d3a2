#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace soak {

struct Options {
    int clients = 50;
    int seconds = 20;
    std::uint64_t seed = 0;
    bool seedGiven = false;
};

inline constexpr int kMinClients = 1;
inline constexpr int kMaxClients = 500;
inline constexpr int kMinSeconds = 5;
inline constexpr int kMaxSeconds = 3600;

// Reads "--clients N", "--seconds S" and "--seed X" in any order; on anything else returns
// nothing and says why in `error`.
std::optional<Options> parseOptions(std::span<const std::string> args, std::string& error);

std::string usage();

}  // namespace soak
