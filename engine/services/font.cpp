/*
 * Measures and wraps text using only the advances, kerning and line height that a concrete font
 * supplies. measure calls wrap, which splits at '\n' and passes each paragraph to a greedy word
 * fitter, and that asks lineWidth whether a candidate line fits. Whole candidates are measured,
 * not sums of words, so kerning around blanks is counted.
 */
#include "engine/services/font.hpp"

#include <algorithm>

#include "engine/services/utf8.hpp"

namespace engine {

namespace {

// Breaks one paragraph (no '\n') into lines no wider than maxWidth where possible.
void wrapParagraph(const Font& font, std::string_view paragraph, float maxWidth, std::vector<std::string>& lines) {
    std::string line;
    auto fits = [&](std::string_view candidate) { return font.lineWidth(candidate) <= maxWidth; };
    auto addWord = [&](std::string_view word) {
        std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) {
            line = std::move(joined);
            return;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        line.clear();
        // Only a word too wide on its own is split, one character at a time.
        for (std::size_t pos = 0; pos < word.size();) {
            std::size_t start = pos;
            nextCodepoint(word, pos);
            std::string_view piece = word.substr(start, pos - start);
            // An empty line takes its character even when that is too wide; otherwise a maxWidth
            // below one character would produce endless empty lines.
            if (!line.empty() && !fits(line + std::string(piece))) {
                lines.push_back(std::move(line));
                line.clear();
            }
            line += piece;
        }
    };
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        // Without a further blank the end of the text is used; start then becomes size + 1 and
        // ends the loop.
        std::size_t blank = std::min(paragraph.find(' ', start), paragraph.size());
        // Skips the empty word between two blanks, so "A  B" wraps to "A B" if that fits.
        if (blank > start) addWord(paragraph.substr(start, blank - start));
        start = blank + 1;
    }
    // Also adds the empty line of an empty paragraph, which keeps its height.
    lines.push_back(std::move(line));
}

}  // namespace

float Font::lineWidth(std::string_view line) const {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        char32_t cp = nextCodepoint(line, pos);
        // Zero means there is no character before this one.
        if (previous) width += kerning(previous, cp);
        width += advance(cp);
        previous = cp;
    }
    return width;
}

std::vector<std::string> Font::wrap(std::string_view text, float maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        if (maxWidth > 0.0f) {
            wrapParagraph(*this, paragraph, maxWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        // Checked after adding, so "A\n" gives "A" and an empty line.
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

TextExtent Font::measure(std::string_view text, float maxWidth) const {
    TextExtent extent;
    auto lines = wrap(text, maxWidth);
    for (const auto& line : lines) extent.width = std::max(extent.width, lineWidth(line));
    extent.height = static_cast<float>(lines.size()) * lineHeight();
    return extent;
}

}  // namespace engine
