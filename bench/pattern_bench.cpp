// The name check and name cleaning on 200 athlete-style names, name cleaning and a search over
// 1 MB, and nested counts on long texts: the game's pattern engine beside std::regex doing the
// same work (on the short texts) and a hand-written loop, with the ratios printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/regex.hpp"
#include "foundation/util_text.hpp"

namespace {

// NameCheck_Loop and isNameByte spell out this same rule by hand, so a change here must be made
// there too or the timings compare different work.
const char* const kNamePattern = "^[_a-z0-9]{3,12}$";

std::vector<std::string> athleteNames() {
    const char* const first[] = {"Marcus",  "Jaylen", "De'Andre", "Tyrese", "Jos\xC3\xA9",   "Kawhi",   "Luka",
                                 "Zion",    "Ja",     "Trae",     "Nikola", "Giannis",       "Karl-Anthony",
                                 "Shai",    "Bam",    "O.G.",     "Jrue",   "Andr\xC3\xA9", "Mikal",   "Dejounte"};
    const char* const last[] = {"Brooks",      "O'Neal-Smith", "Nikoli\xC4\x87", "Williams Jr.", "Johnson",
                                "Van Der Berg", "Okafor",       "Da Silva",      "McCollum",     "Antetokounmpo"};
    std::vector<std::string> names;
    // 20 first names times 10 last names give the 200 texts, in a fixed order, so every variant
    // gets the same input.
    for (const char* f : first)
        for (const char* l : last) names.push_back(std::string(f) + " " + l);
    return names;
}

// Half are cleaned identifiers (valid when short enough), half raw typed names (never valid).
std::vector<std::string> nameCandidates() {
    std::vector<std::string> candidates;
    const std::vector<std::string> names = athleteNames();
    // Even entries are the first name alone, cleaned; odd ones keep the blank between the names,
    // which the pattern rejects. Short first names such as "Ja" fail on length even when cleaned.
    for (std::size_t i = 0; i < names.size(); ++i)
        candidates.push_back(i % 2 ? Util::tolower(names[i]) : Util::clean_lower(names[i].substr(0, names[i].find(' '))));
    return candidates;
}

// Plain byte ranges, independent of the locale; the bytes of a UTF-8 letter such as \xC3\xA9 fall
// outside all of them.
bool isNameByte(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isSpaceByte(char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; }

// The shared timing loop: one iteration handles every text once, and the item count makes the
// reported rate one per text. The texts are built by the caller before the loop starts, so making
// them is not timed.
template <typename Work>
void runOver(benchmark::State& state, const std::vector<std::string>& texts, Work work) {
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(work(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

template <typename Check>
void runNameCheck(benchmark::State& state, Check check) {
    runOver(state, nameCandidates(), check);
}

void NameCheck_Pattern(benchmark::State& state) {
    // Static, so the pattern is compiled once, outside the timed loop, and the lambda can use it
    // without a capture. No match_result is passed, as the check needs only a yes or no.
    static skl::regex name(kNamePattern);
    runNameCheck(state, [](const std::string& s) { return name.match_search(s.data(), s.data() + s.size(), nullptr, false); });
}

void NameCheck_StdRegex(benchmark::State& state) {
    static const std::regex name(kNamePattern);
    runNameCheck(state, [](const std::string& s) { return std::regex_match(s, name); });
}

void NameCheck_Loop(benchmark::State& state) {
    runNameCheck(state, [](const std::string& s) {
        // Length is tested first, so a name that is too short or too long is turned down without
        // reading its bytes.
        if (s.size() < 3 || s.size() > 12) return false;
        for (char c : s)
            if (!isNameByte(c)) return false;
        return true;
    });
}

template <typename Clean>
void runCleaning(benchmark::State& state, Clean clean) {
    runOver(state, athleteNames(), clean);
}

// The first step of both the std::regex and the hand-written cleaning, so the two differ only in
// how they replace and drop characters. A text of blanks alone becomes empty.
std::string lowerWithoutTrailingSpace(const std::string& text) {
    std::string s = Util::tolower(text);
    while (!s.empty() && isSpaceByte(s.back())) s.pop_back();
    return s;
}

void CleanLower_Pattern(benchmark::State& state) { runCleaning(state, Util::clean_lower); }

void CleanLower_StdRegex(benchmark::State& state) {
    static const std::regex spaces("[[:space:]]");
    static const std::regex hyphens("\\-");
    static const std::regex others("[^_a-z0-9]");
    runCleaning(state, [](const std::string& text) {
        std::string s = lowerWithoutTrailingSpace(text);
        // Blanks and hyphens must become underscores before the last replacement, which deletes
        // whatever is not a name byte and would delete them too. "Karl-Anthony O'Neal-Smith" ends
        // as "karl_anthony_oneal_smith".
        s = std::regex_replace(s, spaces, "_");
        s = std::regex_replace(s, hyphens, "_");
        return std::regex_replace(s, others, "");
    });
}

// Does the three replacements in one pass: each byte becomes an underscore, is copied or is
// dropped. The output never outgrows the input, so the one reserve is enough. "Williams Jr."
// becomes "williams_jr".
std::string cleanByLoop(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : lowerWithoutTrailingSpace(text)) {
        if (isSpaceByte(c) || c == '-')
            out += '_';
        else if (isNameByte(c))
            out += c;
    }
    return out;
}

void CleanLower_Loop(benchmark::State& state) { runCleaning(state, cleanByLoop); }

constexpr std::size_t kMegabyte = 1 << 20;

// Typed names run together: letters of both cases, digits, blanks, hyphens, punctuation, UTF-8.
const std::string& typedMegabyte() {
    static const std::string text = [] {
        const std::vector<std::string> names = athleteNames();
        std::string joined;
        // Names are repeated until the text is at least a megabyte long, then the surplus is cut
        // off to make the length exact. The cut goes by bytes and may split a UTF-8 letter.
        for (std::size_t i = 0; joined.size() < kMegabyte; ++i) joined += names[i % names.size()] + " ";
        joined.resize(kMegabyte);
        return joined;
    }();
    return text;
}

// The braces make a list of one text, copied before timing starts, so one item here is a whole
// megabyte.
void CleanLower1MB_Pattern(benchmark::State& state) { runOver(state, {typedMegabyte()}, Util::clean_lower); }

void CleanLower1MB_Loop(benchmark::State& state) { runOver(state, {typedMegabyte()}, cleanByLoop); }

// Every start begins a run of x that never meets a y: the search must not start over per byte.
const std::string& xMegabyte() {
    static const std::string text(kMegabyte, 'x');
    return text;
}

void SearchXPlusY1MB_Pattern(benchmark::State& state) {
    static skl::regex pattern("x+y");
    runOver(state, {xMegabyte()}, [](const std::string& s) {
        // A fresh result for each search, so its construction and the filling of captures are part
        // of the time.
        skl::match_result result;
        return pattern.match_search(s.data(), s.data() + s.size(), &result, true);
    });
}

void SearchXPlusY1MB_Loop(benchmark::State& state) {
    runOver(state, {xMegabyte()}, [](const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != 'x') continue;
            std::size_t j = i;
            while (j < s.size() && s[j] == 'x') ++j;
            if (j < s.size() && s[j] == 'y') return std::optional<std::size_t>(i);
            // Resumes after the run, since a later start inside it would meet the same end. The
            // byte at j is not an x, so the loop's own increment may pass it. On the all-x text j
            // reaches the end at once and each byte is scanned a single time.
            i = j;
        }
        return std::optional<std::size_t>();
    });
}

// Counts nested in counts: the threads differ in three counters at once. The match is the last
// 126 bytes; finding it is linear in the text, its captures cost the same at every length (the
// threads run over the match alone). The label says whether it found the match.
void NestedCounts(benchmark::State& state) {
    // Three nested counts of up to five take at most 5 * 5 * 5 = 125 letters a, plus the c. With
    // 10000 letters the earliest possible start is therefore byte 9875.
    static skl::regex pattern("((a{1,5}){1,5}){1,5}c");
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), 'a') + "c";
    bool found = false;
    for (auto _ : state) {
        skl::match_result result;
        found = pattern.match_search(text.data(), text.data() + text.size(), &result, true);
        benchmark::DoNotOptimize(result);
    }
    // Bytes per second make the two lengths comparable: a search linear in the text keeps about
    // the same rate at both.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetLabel(found ? "matched" : "no match");
}

// Medians of a few repetitions keep the ratios steady on a busy machine.
BENCHMARK(NameCheck_Pattern)->Repetitions(5)->ReportAggregatesOnly(true);
// The part of a function's name before the underscore is the task and the part after it the way;
// printRatios looks medians up by these names, so renaming a function drops it from the ratios.
BENCHMARK(NameCheck_StdRegex)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NameCheck_Loop)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CleanLower_Pattern)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CleanLower_StdRegex)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CleanLower_Loop)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CleanLower1MB_Pattern)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanLower1MB_Loop)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchXPlusY1MB_Pattern)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchXPlusY1MB_Loop)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedCounts)->Arg(10000)->Arg(100000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Prints the usual console table and also keeps each function's median, so that ratios can be
// printed once all runs are over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const char* task : {"NameCheck", "CleanLower", "CleanLower1MB", "SearchXPlusY1MB"}) {
            const std::string name(task);
            const auto time = [&](const char* way) {
                const auto found = times_.find(name + "_" + way);
                // Zero stands for a benchmark that did not run, for example because a command-line
                // filter left it out.
                return found == times_.end() ? 0.0 : found->second;
            };
            if (time("Pattern") <= 0) continue;
            // The one-megabyte tasks have no StdRegex variant, so this ratio appears for the short
            // texts only.
            if (time("StdRegex") > 0) std::printf("%s: std::regex / pattern engine = %.1fx\n", task, time("StdRegex") / time("Pattern"));
            std::printf("%s: pattern engine / hand loop = %.1fx\n", task, time("Pattern") / std::max(time("Loop"), 1e-9));
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which is what fills the reporter's medians.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
