#pragma once

#include <cstdint>

// Text colours shared by most screens, kept free of engine types so that the rules and tables
// build without the engine; the screens convert them at the point of use.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kColourRed{234, 44, 4};
inline constexpr Colour kColourGrey{130, 130, 130};
inline constexpr Colour kColourYellow{255, 228, 0};
