// Compiles the first up-to-64 bytes as a pattern and runs it over up to 256 more: a search and a
// whole-text test, each with captures (the threads) and without (the configuration cache),
// which must agree unless the matcher gave up, and a replacement. Input layout: one byte giving
// the pattern length, the pattern, then the text.
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/log.hpp"
#include "foundation/regex.hpp"

namespace {

constexpr std::size_t kMaxPattern = 64;
constexpr std::size_t kMaxText = 256;

// Counts the error lines the matcher writes when it gives up, instead of writing them.
class LineCounter : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::size_t lines = 0;

protected:
    void sink_it_(const spdlog::details::log_msg&) override { ++lines; }
    void flush_() override {}
};

std::shared_ptr<LineCounter> counter;

void requireInside(const skl::match_result& result, const std::string& text) {
    for (const skl::capture& c : result)
        for (const char* p : {c.begin, c.end})
            if (p && (p < text.data() || p > text.data() + text.size())) __builtin_trap();
}

void requireSameAnswers(skl::regex& pattern, const std::string& text, bool search) {
    const std::size_t linesBefore = counter->lines;
    skl::match_result result;
    const bool withCaptures = pattern.match_search(text.data(), text.data() + text.size(), &result, search);
    if (withCaptures) requireInside(result, text);
    const bool withoutCaptures = pattern.match_search(text.data(), text.data() + text.size(), nullptr, search);
    if (counter->lines == linesBefore && withCaptures != withoutCaptures) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    counter = std::make_shared<LineCounter>();
    gameLog().sinks().clear();
    gameLog().sinks().push_back(counter);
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
        // Every byte of the text gives rise to at most one inserted "_" besides itself.
        if (replaced.size() > 2 * text.size()) __builtin_trap();
    } catch (const skl::regex_error&) {
    }
    return 0;
}
