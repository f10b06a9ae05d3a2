#include "foundation/regex_configs.hpp"

#include <algorithm>
#include <array>

#include "foundation/regex.hpp"
#include "foundation/regex_context.hpp"

namespace skl {

namespace {

// Bounds the table (256 transitions per configuration and class) for patterns whose counts
// keep making new configurations; past them matching goes back to running threads.
constexpr std::size_t kMaxConfigurations = 256;
constexpr std::size_t kMaxThreadsPerConfiguration = 32;

// A search tries every start in turn; past this many steps per byte the threads, which run all
// starts at once, take over.
constexpr std::int64_t kSearchStepsPerByte = 16;
constexpr std::int64_t kSearchStepsFloor = 4096;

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

// One attempt per start, in order, each ending at its first match: what the search means.
// Without look-around the whole match is exactly the attempt's start and the step's end.
regex::cached_search regex::search_cached(const char* text_begin, const char* from, const char* end) {
    cached_search outcome;
    if (looks_around_) return outcome;
    config_cache& cache = configs();
    std::int64_t steps_left = kSearchStepsFloor + kSearchStepsPerByte * (end - from);
    for (const char* start = from; start < end; ++start) {
        outcome.resume = start;
        const bool line_start = start == text_begin || start[-1] == '\n';
        const int next = cache.classes() == 1 ? 0 : next_class_at(start, end);
        std::int32_t packed = cache.initial(line_start, next);
        if (packed == config_cache::kUnknown && (packed = learn(-1, line_start ? '\n' : 'x', next)) < 0) return outcome;
        for (const char* p = start;; ++p) {
            if (config_cache::matched_of(packed)) {
                outcome.known = outcome.found = true;
                outcome.whole = {start, p};
                return outcome;
            }
            if (p == end || cache.is_empty(config_cache::config_of(packed))) break;
            if (--steps_left < 0 || !step_cached(packed, p, end)) return outcome;
        }
    }
    outcome.known = true;
    return outcome;
}

bool regex::step_cached(std::int32_t& packed, const char* p, const char* end) {
    config_cache& cache = *configs_;
    const int config = config_cache::config_of(packed);
    const int next = cache.classes() == 1 ? 0 : next_class_at(p + 1, end);
    packed = cache.transition(config, static_cast<unsigned char>(*p), next);
    if (packed == config_cache::kUnknown) packed = learn(config, *p, next);
    return packed >= 0;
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
        init_context_tlist(text + 1);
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
    if (!configuration_of(ctx.current, configuration)) return -1;
    const int next = configs_->intern(configuration);
    if (next < 0) return -1;
    const std::int32_t packed = config_cache::pack(next, ctx.matched);
    const bool line_start = previous == '\n';
    const auto byte = static_cast<unsigned char>(previous);
    (config < 0 ? configs_->initial(line_start, next_class) : configs_->transition(config, byte, next_class)) = packed;
    return packed;
}

// The live threads that can read a byte, without duplicates, with their canonical counts;
// false when there are too many to be worth keeping.
bool regex::configuration_of(int list, std::vector<std::int32_t>& out) {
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
        if (!seen) out.insert(out.end(), entry.begin(), entry.end());
        if (out.size() > kMaxThreadsPerConfiguration * stride) return false;
    }
    return true;
}

}  // namespace skl
