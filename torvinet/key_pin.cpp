/*
 * Turns an encoded public key into a fixed-size SHA-256 pin, and moves such pins between raw bytes
 * and the hex text people copy around.
 */
#include "torvinet/key_pin.hpp"

#include <stdexcept>

#include <openssl/evp.h>

namespace torvinet {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

key_pin pin_of(std::span<const std::uint8_t> der) {
    key_pin pin{};
    unsigned int size = 0;
    if (EVP_Digest(der.data(), der.size(), pin.data(), &size, EVP_sha256(), nullptr) != 1 || size != pin.size()) {
        throw std::runtime_error("SHA-256 failed");
    }
    return pin;
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

std::optional<key_pin> parse_pin(std::string_view hex) {
    key_pin pin{};
    // Checking the length first keeps the index 2 * i + 1 inside the text, at most 63.
    if (hex.size() != pin.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < pin.size(); ++i) {
        const int high = hex_digit(hex[2 * i]);
        const int low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "a7", high is 10 and low is 7, giving 10 << 4 | 7 = 167. A -1 from either digit has
        // already rejected the text.
        pin[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return pin;
}

}  // namespace torvinet
