/*
 * Turns strings and raw bytes into printable ASCII for the matching branches of WireText::value.
 */
#include "protocol/tools/wiredump_text.hpp"

#include <cstdio>

std::string WireText::quoted(std::string_view s) {
    std::string text = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char escaped[5];
            // A backslash, an x, two digits and the closing null fill the five bytes exactly. The
            // unsigned copy keeps byte E9 as \xE9 instead of a sign-extended number.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string WireText::hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        char digits[4];
        // The leading space separates each byte from the one before and the first from the word
        // "bytes".
        std::snprintf(digits, sizeof digits, " %02X", b);
        text += digits;
    }
    return text;
}
