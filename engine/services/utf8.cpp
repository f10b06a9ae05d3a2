/*
 * Decodes UTF-8 strictly, one code point per call, and the whole-string version repeats that call
 * until the text ends; pos must be inside the text on entry.
 */
#include "engine/services/utf8.hpp"

namespace engine {

char32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 1) return text[pos++] & 0x7F;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    // The lead byte keeps its payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the next
    // byte makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Smallest value for each length; C0 AF decodes to 0x2F, below 0x80, so it is refused as
    // overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return cp;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out += nextCodepoint(text, pos);
    return out;
}

}  // namespace engine
