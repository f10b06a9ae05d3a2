/*
 * Counts UTF-8 characters in one pass over the bytes, without checking validity.
 */
#include "foundation/rules_text.hpp"

#include <algorithm>

int strlen_utf8(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
