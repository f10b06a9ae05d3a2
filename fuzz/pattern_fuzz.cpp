// Compiles the first up-to-64 bytes as a pattern and runs it over up to 256 more: a search and a
// whole-text test, each with captures (the threads) and without (the configuration cache),
// which must agree, and a replacement, which must end. Input layout: one byte giving the
// pattern length, the pattern, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/log.hpp"
#include "foundation/regex.hpp"

namespace {

constexpr std::size_t kMaxPattern = 64;
constexpr std::size_t kMaxText = 256;

void requireInside(const skl::match_result& result, const std::string& text) {
    for (const skl::capture& c : result)
        for (const char* p : {c.begin, c.end})
            if (p && (p < text.data() || p > text.data() + text.size())) __builtin_trap();
}

void requireSameAnswers(skl::regex& pattern, const std::string& text, bool search) {
    skl::match_result result;
    const bool withCaptures = pattern.match_search(text.data(), text.data() + text.size(), &result, search);
    if (withCaptures) requireInside(result, text);
    const bool withoutCaptures = pattern.match_search(text.data(), text.data() + text.size(), nullptr, search);
    if (withCaptures != withoutCaptures) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Replacements that would never end log a warning; the fuzzer needs no such lines.
    gameLog().sinks().clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::size_t patternLength = std::min<std::size_t>(data[0] % (kMaxPattern + 1), size - 1);
    const std::string source(bytes + 1, patternLength);
    const std::string text(bytes + 1 + patternLength, std::min(size - 1 - patternLength, kMaxText));
    try {
        skl::regex pattern(source);
        requireSameAnswers(pattern, text, true);
        requireSameAnswers(pattern, text, false);
        std::string replaced = text;
        skl::regex_replace(replaced, pattern, "_");
        // A one-byte replacement never lengthens the text, except after empty matches: at most
        // one inserted "_" per byte of the text besides itself.
        if (replaced.size() > 2 * text.size()) __builtin_trap();
    } catch (const skl::regex_error&) {
    }
    return 0;
}
