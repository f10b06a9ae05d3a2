#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextExtent {
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const TextExtent&) const = default;
};

// What labels need of any font, TrueType or bitmap: advances, line height, and the
// measuring and wrapping built on them. Texts are UTF-8; damaged bytes count as U+FFFD.
class Font {
public:
    virtual ~Font() = default;

    virtual float lineHeight() const = 0;
    virtual float advance(char32_t codepoint) const = 0;
    virtual float kerning(char32_t left, char32_t right) const = 0;

    // Width of one line, '\n' not expected.
    float lineWidth(std::string_view line) const;
    // Lines of the text: '\n' always breaks; with maxWidth above 0, lines also break at
    // blanks, and a word wider than maxWidth alone breaks between characters. Never fewer
    // than one line.
    std::vector<std::string> wrap(std::string_view text, float maxWidth = 0.0f) const;
    // Widest wrapped line by line count times line height.
    TextExtent measure(std::string_view text, float maxWidth = 0.0f) const;
};

}  // namespace engine
