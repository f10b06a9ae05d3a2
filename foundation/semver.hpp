#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A protocol version: compatible when major and minor agree, whatever the patch.
struct SemVer {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t patch = 0;

    std::string to_string() const;
    bool operator<(const SemVer& other) const;
    bool operator==(const SemVer& other) const;

    // Exactly "N.N.N" in decimal digits; anything else, or a number past 65535, gives 0.0.0.
    static SemVer from_string(std::string_view text);
};

inline constexpr SemVer kClientProtocolVersion{3, 1, 0};
