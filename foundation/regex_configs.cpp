#include "foundation/regex_configs.hpp"

#include <algorithm>
#include <array>

#include "foundation/regex.hpp"
#include "foundation/regex_context.hpp"

namespace skl {

namespace {

// Bounds the table (256 transitions per configuration and class) for patterns whose counts
// keep making new configurations; past them matching goes back to running threads.
constexpr std::size_t kMaxConfigurations = 1024;
constexpr std::size_t kMaxThreadsPerConfiguration = 256;

// Stand-ins for the attempt starts of a search configuration's groups while a step is learnt:
// group g starts at mark g, an attempt begun at the byte read at the mark after the last group.
const char kStartMarks[kMaxThreadsPerConfiguration + 2] = {};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) classes[b] = b == '\n' ? nb_line_feed : is_white_space(b) ? nb_white_space : nb_other;
    return classes;
}();

int next_class_at(const char* p, const char* end) {
    return p == end ? int{nb_end} : kByteClasses[static_cast<unsigned char>(*p)];
}

}  // namespace

int config_cache::intern(const std::vector<std::int32_t>& configuration) {
    const auto found = numbers_.find(configuration);
    if (found != numbers_.end()) return found->second;
    if (configurations_.size() == kMaxConfigurations) return -1;
    const int number = static_cast<int>(configurations_.size());
    numbers_.emplace(configuration, number);
    if (configuration.empty()) empty_ = number;
    configurations_.push_back(configuration);
    unchanging_.emplace_back();
    transitions_.resize(transitions_.size() + 256 * static_cast<std::size_t>(classes_), kUnknown);
    return number;
}

config_cache& regex::configs() {
    if (!configs_) {
        const bool looks_ahead = std::any_of(kinds_.begin(), kinds_.end(), [](state k) {
            return k == st_line_end || k == st_word_edge || k == st_not_word_edge;
        });
        configs_ = std::make_unique<config_cache>(looks_ahead ? 4 : 1);
    }
    return *configs_;
}

bool regex::match_whole_cached(const char* begin, const char* end, bool& matched) {
    config_cache& cache = configs();
    const int next = cache.classes() == 1 ? 0 : next_class_at(begin, end);
    std::int32_t packed = cache.initial(true, next);
    if (packed == config_cache::kUnknown && (packed = learn(-1, '\n', next)) < 0) return false;
    const bool classes = cache.classes() > 1;
    for (const char* p = begin; p < end; ++p) {
        const int config = config_cache::config_of(packed);
        if (cache.is_empty(config)) {
            matched = false;
            return true;
        }
        const int next = classes ? next_class_at(p + 1, end) : 0;
        packed = cache.transition(config, static_cast<unsigned char>(*p), next);
        if (packed == config_cache::kUnknown && (packed = learn(config, *p, next)) < 0) return false;
    }
    matched = config_cache::matched_of(packed);
    return true;
}

// All attempts side by side, earlier starts first, as the threads run them: a configuration is
// the ordered entries of the live attempts, grouped by attempt, and each step also tells, per
// new group, the group it came from (or the attempt begun at that byte) so that the starts can
// be carried along. Without look-around the whole match is exactly its attempt's start and the
// step's end.
regex::cached_search regex::search_cached(const char* text_begin, const char* from, const char* end) {
    cached_search outcome;
    if (looks_around_) return outcome;
    config_cache& cache = configs();
    const bool line_start = from == text_begin || from[-1] == '\n';
    int config = cache.intern({line_start ? config_cache::kSearchingAtLineStart : config_cache::kSearching, 0});
    if (config < 0) return outcome;
    starts_.clear();
    for (const char* p = from; p < end; ++p) {
        // Runs of bytes that change nothing (a long run of x before any y) go by in a tight loop.
        const std::bitset<256>& unchanging = cache.unchanging(config);
        while (p < end && unchanging[static_cast<unsigned char>(*p)]) ++p;
        if (p == end) break;
        const int next = cache.classes() == 1 ? 0 : next_class_at(p + 1, end);
        const auto byte = static_cast<unsigned char>(*p);
        std::int32_t index = cache.transition(config, byte, next);
        if (index == config_cache::kUnknown && (index = learn_search(config, byte, next)) < 0) return outcome;
        const config_cache::search_step& step = cache.step(index);
        const auto start_of = [&](std::int32_t parent) {
            return static_cast<std::size_t>(parent) < starts_.size() ? starts_[static_cast<std::size_t>(parent)] : p;
        };
        if (step.matched) {
            outcome.found = true;
            outcome.whole = {start_of(step.match_parent), p + step.end_offset};
        }
        if (step.keeps_starts) {
            starts_.resize(step.parents.size());
        } else {
            next_starts_.resize(step.parents.size());
            for (std::size_t i = 0; i < step.parents.size(); ++i) next_starts_[i] = start_of(step.parents[i]);
            starts_.swap(next_starts_);
        }
        config = step.next;
        if (step.finished) break;
    }
    outcome.known = true;
    return outcome;
}

// Runs the threads over a two-byte stand-in text: the byte before the position (the one read,
// or for a start the one that tells whether a line starts) and a byte of the class that
// follows, or the end.
std::int32_t regex::learn(int config, char previous, int next_class) {
    static constexpr char kClassBytes[] = {0, '\n', ' ', 'x'};
    const char text[2] = {previous, kClassBytes[next_class]};
    prepare_context(text, next_class == nb_end ? text + 1 : text + 2);
    context& ctx = *context_;
    if (config < 0) {
        init_context_tlist(text + 1, text + 1);
    } else {
        const std::vector<std::int32_t>& threads = configs_->configuration(config);
        const std::size_t stride = 1 + static_cast<std::size_t>(ctx.counter_count());
        for (std::size_t i = 0; i < threads.size(); i += stride) {
            const int t = ctx.fresh_thread();
            ctx.threads[t].state = threads[i];
            std::copy_n(threads.begin() + static_cast<std::ptrdiff_t>(i) + 1, stride - 1, ctx.counters(t));
            ctx.place(t, ctx.current);
        }
        ctx.release_unplaced_pending_threads();
        run_threads(text);
    }
    std::vector<std::int32_t> configuration;
    if (!configuration_of(ctx.current, configuration, nullptr)) return -1;
    const int next = configs_->intern(configuration);
    if (next < 0) return -1;
    const std::int32_t packed = config_cache::pack(next, ctx.matched);
    const bool line_start = previous == '\n';
    const auto byte = static_cast<unsigned char>(previous);
    (config < 0 ? configs_->initial(line_start, next_class) : configs_->transition(config, byte, next_class)) = packed;
    return packed;
}

// Runs the threads of a search configuration over one byte, on a three-byte stand-in text: the
// byte before (telling whether a line starts), the byte read, and one of the class that follows.
// The threads of each group carry the group's mark in place of their start, so that the step's
// threads tell which group they came from and threads of one attempt still share a start.
// A search configuration is its kind, the group count, each group's size, then the entries.
std::int32_t regex::learn_search(int config, unsigned char byte, int next_class) {
    static constexpr char kClassBytes[] = {0, '\n', ' ', 'x'};
    config_cache& cache = *configs_;
    const std::vector<std::int32_t> key = cache.configuration(config);
    const bool searching = key[0] != config_cache::kFinishing;
    const char text[3] = {key[0] == config_cache::kSearchingAtLineStart ? '\n' : 'x', static_cast<char>(byte),
                          kClassBytes[next_class]};
    const char* p = text + 1;
    prepare_context(text, next_class == nb_end ? text + 2 : text + 3);
    context& ctx = *context_;
    ctx.searching = true;
    const std::size_t stride = 1 + static_cast<std::size_t>(ctx.counter_count());
    const auto groups = static_cast<std::size_t>(key[1]);
    auto entry = key.begin() + static_cast<std::ptrdiff_t>(2 + groups);
    for (std::size_t g = 0; g < groups; ++g) {
        for (std::int32_t i = 0; i < key[2 + g]; ++i, entry += static_cast<std::ptrdiff_t>(stride)) {
            const int t = ctx.fresh_thread();
            ctx.threads[t].state = entry[0];
            ctx.threads[t].start = kStartMarks + g;
            std::copy_n(entry + 1, stride - 1, ctx.counters(t));
            ctx.place(t, ctx.current);
        }
    }
    ctx.release_unplaced_pending_threads();
    const char* fresh = kStartMarks + groups;
    if (searching) {
        init_context_tlist(p, fresh);
    } else {
        // An earlier match stands for the entries' successors, which all started before it.
        ctx.matched = true;
        ctx.best_start = fresh;
    }
    run_threads(p);
    config_cache::search_step step;
    step.matched = searching ? ctx.matched : ctx.best_start != fresh;
    if (step.matched) {
        step.match_parent = static_cast<std::int32_t>(ctx.best_start - kStartMarks);
        step.end_offset = static_cast<std::int32_t>(ctx.result[0].end - p);
    }
    std::vector<std::int32_t> found;
    std::vector<std::int32_t> parents;
    if (!configuration_of(ctx.current, found, &parents)) return -1;
    std::vector<std::int32_t> sizes;
    std::vector<std::int32_t> entries;
    for (std::size_t i = 0; i < parents.size(); ++i) {
        // Attempts that started at or after the match can no longer win.
        if (step.matched && parents[i] >= step.match_parent) continue;
        if (step.parents.empty() || step.parents.back() != parents[i]) {
            step.parents.push_back(parents[i]);
            sizes.push_back(0);
        }
        ++sizes.back();
        entries.insert(entries.end(), found.begin() + static_cast<std::ptrdiff_t>(i * stride),
                       found.begin() + static_cast<std::ptrdiff_t>((i + 1) * stride));
    }
    std::vector<std::int32_t> next_key{step.matched || !searching ? config_cache::kFinishing
                                       : byte == '\n'               ? config_cache::kSearchingAtLineStart
                                                                   : config_cache::kSearching,
                                       static_cast<std::int32_t>(sizes.size())};
    next_key.insert(next_key.end(), sizes.begin(), sizes.end());
    next_key.insert(next_key.end(), entries.begin(), entries.end());
    step.next = cache.intern(next_key);
    if (step.next < 0) return -1;
    step.keeps_starts = step.parents.size() <= groups;
    for (std::size_t g = 0; g < step.parents.size(); ++g) step.keeps_starts &= step.parents[g] == static_cast<std::int32_t>(g);
    step.finished = cache.is_finished(step.next);
    if (step.next == config && !step.matched && step.keeps_starts && step.parents.size() == groups && cache.classes() == 1)
        cache.unchanging(config).set(byte);
    const std::int32_t index = cache.add_step(std::move(step));
    cache.transition(config, byte, next_class) = index;
    return index;
}

// The live threads that can read a byte, without duplicates, with their canonical counts;
// false when there are too many to be worth keeping.
bool regex::configuration_of(int list, std::vector<std::int32_t>& out, std::vector<std::int32_t>* parents) {
    context& ctx = *context_;
    const std::size_t stride = 1 + static_cast<std::size_t>(ctx.counter_count());
    std::vector<std::int32_t> entry(stride);
    for (const int t : ctx.lists[list]) {
        if (t < 0 || !is_consuming(kinds_[ctx.threads[t].state])) continue;
        entry[0] = ctx.threads[t].state;
        for (int k = 0; k < ctx.counter_count(); ++k) entry[1 + k] = canonical_count(k, ctx.counters(t)[k]);
        bool seen = false;
        for (std::size_t i = 0; i < out.size() && !seen; i += stride)
            seen = std::equal(entry.begin(), entry.end(), out.begin() + static_cast<std::ptrdiff_t>(i));
        if (seen) continue;
        out.insert(out.end(), entry.begin(), entry.end());
        if (parents) parents->push_back(static_cast<std::int32_t>(ctx.threads[t].start - kStartMarks));
        if (out.size() > kMaxThreadsPerConfiguration * stride) return false;
    }
    return true;
}

}  // namespace skl
