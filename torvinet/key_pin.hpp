#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvinet {

// The SHA-256 of a server's DER (SubjectPublicKeyInfo) public key: the client accepts only
// the key whose pin its owner gave it.
using key_pin = std::array<std::uint8_t, 32>;

key_pin pin_of(std::span<const std::uint8_t> der);

// Lower-case hex, two digits per byte.
std::string to_hex(std::span<const std::uint8_t> bytes);

// 64 hex digits (either case); nothing for any other text.
std::optional<key_pin> parse_pin(std::string_view hex);

}  // namespace torvinet
