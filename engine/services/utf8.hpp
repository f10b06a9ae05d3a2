#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at pos and moves pos past it; a damaged sequence yields U+FFFD
// and moves by one byte, so decoding always progresses.
char32_t nextCodepoint(std::string_view text, std::size_t& pos);

std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
