/*
 * Matches a compiled pattern against bytes, either from cached answers or with threads that read
 * the text in step. match_search picks the route: captures come from the threads, plain answers
 * from the cache where it knows them. On the thread route prepare_context resets the shared
 * context, init_context_tlist seeds the current list, and run_threads reads one byte and fills the
 * other list. generate_tlist follows the states that read nothing until a path waits on a byte,
 * fails or reaches the final state.
 */
#include <limits>

#include "foundation/regex.hpp"
#include "foundation/regex_context.hpp"

// Every live path advances over one byte at a time, so the work and the stack never depend on
// backtracking. Two refinements keep the answers of the plain thread simulation while bounding
// its cost: a search runs all start positions side by side (earlier starts first), and a thread
// whose state and repeat counts equal those of a thread ahead of it in the list is dropped,
// because it could only ever repeat that thread's matches later.
namespace skl {

namespace {

constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool regex::match_search(const char* begin, const char* end, match_result* result, bool search) {
    if (search && !result) {
        match_result scratch;
        capture whole;
        return find_whole(begin, begin, end, scratch, whole);
    }
    if (search) {
        const cached_search cached = search_cached(begin, begin, end);
        if (!cached.known) return search_from(begin, begin, end, result);
        if (!cached.found) {
            // Gives the result the same size as a failed thread match does in finish.
            result->resize(data_.group_count);
            return false;
        }
        // The captures come from the threads, run again from the start the cache found.
        return search_from(begin, cached.whole.begin, end, result);
    }
    if (result) return match_whole(begin, end, result);
    bool matched = false;
    return match_whole_cached(begin, end, matched) ? matched : match_whole(begin, end, nullptr);
}

// text_begin is passed apart from the starting point, so that a search starting inside the text
// can still look at the byte before it for a line start. whole holds a match only when true is
// returned.
bool regex::find_whole(const char* text_begin, const char* from, const char* end, match_result& scratch,
                       capture& whole) {
    const cached_search cached = search_cached(text_begin, from, end);
    if (cached.known) {
        whole = cached.whole;
        return cached.found;
    }
    if (!search_from(text_begin, from, end, &scratch)) return false;
    whole = scratch[0];
    return true;
}

void regex::prepare_context(const char* text_begin, const char* text_end) {
    if (!context_)
        context_ = std::make_unique<context>(data_.repeat_count, data_.group_count, kinds_.size(), closures_);
    context_->reset(text_begin, text_end);
}

bool regex::finish(bool matched, match_result* result) {
    context& ctx = *context_;
    if (result) {
        // Swapping hands over the captures without a copy. On failure the caller's old entries
        // stay, and entries are only added or cut at the end.
        if (matched)
            result->swap(ctx.result);
        else
            result->resize(data_.group_count);
    }
    return matched;
}

bool regex::match_whole(const char* begin, const char* end, match_result* result) {
    prepare_context(begin, end);
    context& ctx = *context_;
    init_context_tlist(begin, begin);
    for (const char* p = begin; p < end; ++p) {
        // Only a match reached after the last byte may stand, so each further byte clears an
        // earlier one, before the check for an empty list. For the pattern a on the text ab, the
        // match after a is cleared when b comes up. On an empty text the seeding alone decides.
        ctx.matched = false;
        if (ctx.lists[ctx.current].empty()) break;
        run_threads(p);
    }
    return finish(ctx.matched, result);
}

bool regex::search_from(const char* text_begin, const char* from, const char* end, match_result* result) {
    prepare_context(text_begin, end);
    context& ctx = *context_;
    ctx.searching = true;
    const auto has_earlier_attempts = [&] {
        const thread_list& live = ctx.lists[ctx.current];
        // After a match only starts before best_start can still change the answer. For abcd|c on
        // abcd, the attempt at 2 matches first, but the one at 0 is still live, reads d and takes
        // over.
        return std::any_of(live.begin(), live.end(),
                           [&](int t) { return t >= 0 && ctx.threads[t].start < ctx.best_start; });
    };
    for (const char* p = from; p < end; ++p) {
        // New attempts join behind the live threads, which keeps earlier starts ahead in the list.
        if (!ctx.matched)
            init_context_tlist(p, p);
        else if (!has_earlier_attempts())
            break;
        run_threads(p);
    }
    return finish(ctx.matched, result);
}

void regex::init_context_tlist(const char* p, const char* start) {
    context& ctx = *context_;
    ctx.attempt_start = start;
    ctx.visited.clear();
    ctx.pending_epsilon_extend_states(state_of_begin_, -1);
    generate_tlist(ctx.current, p);
}

void regex::run_threads(const char* p) {
    context& ctx = *context_;
    const auto byte = static_cast<unsigned char>(*p);
    const int reading = ctx.current;
    const thread_list& list = ctx.lists[reading];
    const auto still_counts = [&](int t) {
        return t >= 0 && !(ctx.searching && ctx.matched && ctx.threads[t].start >= ctx.best_start);
    };
    // Duplicates go before any thread moves on, since moving on changes a thread's counts.
    ctx.clear_seen(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (still_counts(list[i]) && consumes(ctx.threads[list[i]].state, byte) && is_duplicate(list[i]))
            ctx.drop(reading, i);
    // The test is asked again for each thread because a match may arrive during this loop and cut
    // off the rest of its own attempt.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int t = list[i];
        if (still_counts(t) && consumes(ctx.threads[t].state, byte)) move_to_next(t, p + 1);
    }
    // Moved threads have left -1 behind. Those that remain did not read the byte or ended without
    // a new place, and go back to the pool.
    ctx.release_list(reading);
    ctx.current = reading ^ 1;
}

// Past its minimum, the exact count of an unbounded repeat no longer changes anything.
std::int32_t regex::canonical_count(int counter, std::int32_t count) const {
    const state_data& d = data_.states[counter_states_[counter]];
    // With a minimum of 2 and no maximum, counts 2, 3 and 50 all become 2, while 0 and 1 stay
    // apart.
    return d.repeat_max == kUnbounded ? std::min(count, std::max(d.repeat_min, 0)) : count;
}

bool regex::is_duplicate(int t) {
    context& ctx = *context_;
    const auto canonical = [&](int thread, int counter) { return canonical_count(counter, ctx.counters(thread)[counter]); };
    const int s = ctx.threads[t].state;
    std::uint64_t key = static_cast<std::uint64_t>(s) + 1;
    for (int k = 0; k < ctx.counter_count(); ++k)
        key = (key ^ static_cast<std::uint32_t>(canonical(t, k))) * 0x100000001b3ULL;
    // Zero marks an empty slot, so a key must never be zero.
    key |= 1;
    std::size_t slot = key & ctx.seen_mask;
    for (; ctx.seen_keys[slot] != 0; slot = (slot + 1) & ctx.seen_mask) {
        const int other = ctx.seen_threads[slot];
        // Different counts can give equal keys, so the state and every count are compared before a
        // thread is called a duplicate.
        if (ctx.seen_keys[slot] != key || ctx.threads[other].state != s) continue;
        bool same = true;
        for (int k = 0; k < ctx.counter_count() && same; ++k) same = canonical(t, k) == canonical(other, k);
        if (same) return true;
    }
    ctx.seen_keys[slot] = key;
    ctx.seen_threads[slot] = t;
    return false;
}

void regex::move_to_next(int t, const char* p) {
    context& ctx = *context_;
    // Cleared for each thread, since two threads may reach one state with different counts;
    // is_duplicate tells them apart at the next byte.
    ctx.visited.clear();
    branch_to_next(ctx.threads[t].state, t);
    generate_tlist(ctx.current ^ 1, p);
}

void regex::generate_tlist(int target_list, const char* p) {
    context& ctx = *context_;
    // Walked by index, with each entry copied, because the calls below append to pending. visited
    // admits a state once per walk, so the loop ends even for (a*)*, whose body can be empty.
    for (std::size_t i = 0; i < ctx.pending.size(); ++i) {
        const auto [x, queued] = ctx.pending[i];
        const state kind = kinds_[x];
        const int t = queued >= 0 ? queued : ctx.fresh_thread();
        switch (kind) {
            case st_pass: break;
            case st_char:
            case st_any:
            case st_set:
            case st_not_set:
                ctx.threads[t].state = x;
                ctx.place(t, target_list);
                break;
            case st_group_begin:
                ctx.captures(t)[data_.states[x].value_a].begin = p;
                ctx.threads[t].state = x;
                branch_to_next(x, t);
                break;
            case st_ahead_begin:
            case st_behind_begin:
                (kind == st_ahead_begin ? ctx.threads[t].ahead : ctx.threads[t].behind).begin = p;
                [[fallthrough]];
            case st_branch:
                ctx.threads[t].state = x;
                branch_to_next(x, t);
                break;
            case st_group_end: reach_group_end(x, t, p); break;
            case st_ahead_end:
            case st_behind_end: reach_context_end(x, t, p); break;
            case st_repeat: repeat_step(x, t); break;
            case st_line_begin:
            case st_line_end:
            case st_word_edge:
            case st_not_word_edge:
                if (passes_zero_width(kind, p)) branch_to_next(x, t);
                break;
        }
    }
    ctx.pending.clear();
    ctx.release_unplaced_pending_threads();
}

void regex::branch_to_next(int from_state, int t) {
    context& ctx = *context_;
    const state_data& d = data_.states[from_state];
    // Branch targets are queued before the state that follows, which puts their paths earlier in
    // pending. A clone is made only if it has somewhere to go.
    for (int i = d.branch_first; i < d.branch_last; ++i) {
        const int target = data_.branch_targets[i];
        if (!ctx.closure_has_unvisited(target)) continue;
        ctx.pending_epsilon_extend_states(target, ctx.clone_to_pending_threads(t));
    }
    ctx.pending_epsilon_extend_states(from_state + 1, t);
}

void regex::repeat_step(int x, int t) {
    context& ctx = *context_;
    const state_data& d = data_.states[x];
    const std::int64_t count = ctx.counters(t)[d.value_b];
    // count holds the passes before this one. For {1,3} the arrivals see passes 1, 2 and 3: the
    // first two may loop or exit, the third only exits. For {2} the first only loops and the
    // second only exits.
    const std::int64_t passes = count + 1;
    const bool may_exit = d.repeat_min <= passes && count < d.repeat_max;
    const bool may_loop = passes < d.repeat_max;
    if (may_loop) {
        const int looping = may_exit ? ctx.clone_to_pending_threads(t) : t;
        ctx.threads[looping].state = x;
        // Taken after the cloning above, which may move the counter pool.
        std::int32_t* counters = ctx.counters(looping);
        counters[d.value_b] = static_cast<std::int32_t>(passes);
        // Inner repeats start from zero on each new pass of this one.
        for (const int inner : nested_counters_[x]) counters[inner] = 0;
        ctx.pending_epsilon_extend_states(d.value_a, looping);
    }
    if (may_exit) {
        ctx.threads[t].state = x;
        ctx.counters(t)[d.value_b] = static_cast<std::int32_t>(passes);
        branch_to_next(x, t);
    }
}

void regex::reach_group_end(int x, int t, const char* p) {
    context& ctx = *context_;
    const state previous = kinds_[ctx.threads[t].state];
    ctx.threads[t].state = x;
    capture& group = ctx.captures(t)[data_.states[x].value_a];
    group.end = previous == st_group_begin ? group.begin : p;
    if (x != final_state_) {
        branch_to_next(x, t);
        return;
    }
    const thread& done = ctx.threads[t];
    // The first path to arrive keeps the match; a later one replaces it only with an earlier
    // start.
    if (ctx.matched && done.start >= ctx.best_start) return;
    ctx.matched = true;
    ctx.best_start = done.start;
    ctx.result.assign(ctx.captures(t), ctx.captures(t) + ctx.capture_count());
    // Look-around bytes were read as part of the path, so they are cut off here: a(?=b) on ab ends
    // at 1, and (?<=a)b on ab begins at 1.
    if (done.ahead.begin) ctx.result[0].end = done.ahead.begin;
    if (done.behind.end) ctx.result[0].begin = done.behind.end;
}

void regex::reach_context_end(int x, int t, const char* p) {
    context& ctx = *context_;
    // This reference and span point into the thread pool, so they must not be used after
    // branch_to_next, which may grow it.
    thread& th = ctx.threads[t];
    const state previous = kinds_[th.state];
    const bool ahead = kinds_[x] == st_ahead_end;
    capture& span = ahead ? th.ahead : th.behind;
    span.end = previous == (ahead ? st_ahead_begin : st_behind_begin) ? span.begin : p;
    th.state = x;
    branch_to_next(x, t);
}

bool regex::match_range(const state_data& data, unsigned char byte) const {
    for (int i = data.value_a; i < data.value_b; ++i)
        if (data_.ranges[i].low <= byte && byte <= data_.ranges[i].high) return true;
    return false;
}

bool regex::consumes(int s, unsigned char byte) const {
    switch (kinds_[s]) {
        case st_char: return byte == data_.states[s].value_a;
        case st_any: return byte != '\n';
        case st_set: return match_range(data_.states[s], byte);
        case st_not_set: return !match_range(data_.states[s], byte);
        default: return false;
    }
}

bool regex::passes_zero_width(state kind, const char* p) const {
    const context& ctx = *context_;
    // The bounds are tested before *p or p[-1] is read, so neither end of the text is overstepped.
    const bool at_end = p == ctx.text_end;
    switch (kind) {
        case st_line_begin: return p == ctx.text_begin || p[-1] == '\n';
        case st_line_end: return at_end || *p == '\n';
        case st_word_edge: return at_end || is_white_space(static_cast<unsigned char>(*p));
        default: return !at_end && !is_white_space(static_cast<unsigned char>(*p));
    }
}

}  // namespace skl
