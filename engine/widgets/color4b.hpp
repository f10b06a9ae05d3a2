#pragma once

#include <cstdint>

#include "engine/geometry.hpp"

namespace engine {

// A colour with its own alpha, for text colours, outlines and drawn shapes.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;
};

inline constexpr Color4B kColor4White{255, 255, 255, 255};
inline constexpr Color4B kColor4Black{0, 0, 0, 255};

// Channel by channel, as a tint over a tint.
constexpr Color3B multiply(const Color3B& x, const Color3B& y) {
    return {std::uint8_t(unsigned(x.r) * y.r / 255), std::uint8_t(unsigned(x.g) * y.g / 255),
            std::uint8_t(unsigned(x.b) * y.b / 255)};
}

constexpr std::uint8_t multiply(std::uint8_t x, std::uint8_t y) {
    return std::uint8_t(unsigned(x) * y / 255);
}

}  // namespace engine
