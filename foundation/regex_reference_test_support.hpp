/*
 * Simulates the compiled automaton directly, one byte at a time, with each possible path held as a
 * thread that carries its own counters and captures. An attempt seeds pending_ with the closure of
 * state 0. expand drains that queue, following states that consume nothing and parking threads on
 * consuming states in one of two lists. step then tests a byte against the current list, moves the
 * survivors into the other list and swaps the two. Order in the queue and lists is priority,
 * because the first thread to reach the final state at a position supplies the result.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/regex.hpp"

// The matcher exactly as first defined, for the tests to hold the engine against: one attempt
// per start, an ordered list of threads that are never merged, and no limit on their number.
// Slow on purpose; only for short texts.
namespace skl_test {

// One object can run many texts in turn, since start_attempt resets the state of a run. The
// captures it returns point into the caller's text, so that text must outlive them.
class reference_matcher {
public:
    explicit reference_matcher(const skl::regex& pattern) : a_(pattern.compiled()) {}

    // matched_ is cleared before each byte, so only a match ending exactly at end survives. On an
    // empty text no step runs and the answer comes from start_attempt alone.
    std::optional<skl::match_result> whole(const char* begin, const char* end) {
        start_attempt(begin, end, begin);
        for (const char* p = begin; p < end; ++p) {
            matched_ = false;
            step(p);
        }
        return answer();
    }

    // The leftmost match starting at or after from; text_begin is where the text really begins.
    std::optional<skl::match_result> search(const char* text_begin, const char* from, const char* end) {
        // An attempt ends at the first position where a thread finishes, not at the longest match.
        // No attempt starts at end itself, so an empty range gives no match even when whole would
        // accept the empty text.
        for (const char* start = from; start < end; ++start) {
            start_attempt(text_begin, end, start);
            for (const char* p = start; !matched_ && !lists_[current_].empty() && p < end; ++p) step(p);
            if (matched_) return result_;
        }
        return std::nullopt;
    }

private:
    // A thread is known by its index in threads_. list and slot say where that index is parked,
    // with list -1 while it is parked nowhere, and must change together with lists_.
    struct thread {
        int state = 0;
        int list = -1;
        std::size_t slot = 0;
        std::vector<std::int64_t> counters;
        skl::match_result captures;
        skl::capture ahead;
        skl::capture behind;
    };

    std::optional<skl::match_result> answer() const {
        return matched_ ? std::optional<skl::match_result>(result_) : std::nullopt;
    }

    void start_attempt(const char* text_begin, const char* text_end, const char* start) {
        text_begin_ = text_begin;
        text_end_ = text_end;
        threads_.clear();
        lists_[0].clear();
        lists_[1].clear();
        current_ = 0;
        matched_ = false;
        // Marks states already queued, which also ends loops that consume nothing. It is cleared
        // again for each thread that consumes a byte, so two threads may reach the same state and
        // both live on.
        visited_.assign(a_.kinds.size(), false);
        queue_closure(0, -1);
        expand(current_, start);
    }

    int fresh() {
        thread t;
        t.counters.assign(static_cast<std::size_t>(a_.data.repeat_count), 0);
        t.captures.assign(static_cast<std::size_t>(a_.data.group_count), skl::capture{});
        threads_.push_back(std::move(t));
        return static_cast<int>(threads_.size()) - 1;
    }

    int clone(int from) {
        thread copy = threads_[static_cast<std::size_t>(from)];
        copy.list = -1;
        threads_.push_back(std::move(copy));
        return static_cast<int>(threads_.size()) - 1;
    }

    // A thread sits in at most one slot. Parking it again turns the old entry into -1 instead of
    // erasing it, so the slots of the other threads stay right.
    void place(int t, int list) {
        thread& moved = threads_[static_cast<std::size_t>(t)];
        if (moved.list >= 0) lists_[moved.list][moved.slot] = -1;
        moved.list = list;
        moved.slot = lists_[list].size();
        lists_[list].push_back(t);
    }

    // All states queued here share thread t, so if two of them consume, the later placement wins.
    // With t at -1, expand gives each state a fresh thread instead.
    void queue_closure(int s, int t) {
        for (const int x : a_.closures[static_cast<std::size_t>(s)]) {
            if (visited_[static_cast<std::size_t>(x)]) continue;
            visited_[static_cast<std::size_t>(x)] = true;
            pending_.emplace_back(x, t);
        }
    }

    void branch(int s, int t) {
        const skl::state_data& d = a_.data.states[static_cast<std::size_t>(s)];
        // Targets are queued before s + 1, so a state that several ways reach goes to the first of
        // them. Each target gets a clone because its captures and counters may part from those of
        // t.
        for (int i = d.branch_first; i < d.branch_last; ++i) queue_closure(a_.data.branch_targets[static_cast<std::size_t>(i)], clone(t));
        queue_closure(s + 1, t);
    }

    bool passes(skl::state kind, const char* p) const {
        const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        switch (kind) {
            // The comparison with text_begin_ must come first, since p[-1] would otherwise read
            // before the text; the tests against text_end_ guard *p likewise.
            case skl::st_line_begin: return p == text_begin_ || p[-1] == '\n';
            case skl::st_line_end: return p == text_end_ || *p == '\n';
            case skl::st_word_edge: return p == text_end_ || white(*p);
            default: return p != text_end_ && !white(*p);
        }
    }

    void repeat(int x, int t) {
        const skl::state_data& d = a_.data.states[static_cast<std::size_t>(x)];
        const std::int64_t c = threads_[static_cast<std::size_t>(t)].counters[static_cast<std::size_t>(d.value_b)];
        // c counts the passes done before this one. With min 2 and max 3, c = 0 only loops, c = 1
        // may loop or leave, and c = 2 only leaves. At c = 3 both tests fail and nothing is
        // queued.
        const bool may_exit = d.repeat_min <= c + 1 && c < d.repeat_max;
        if (c + 1 < d.repeat_max) {
            const int looping = may_exit ? clone(t) : t;
            // Taken after clone, whose push_back can move every thread and leave earlier
            // references dangling.
            thread& l = threads_[static_cast<std::size_t>(looping)];
            l.state = x;
            l.counters[static_cast<std::size_t>(d.value_b)] = c + 1;
            // Repeats inside the body start again from 0 on each outer pass; otherwise an inner
            // one that had reached its maximum could not run again.
            for (int r = d.value_a; r < x; ++r)
                if (a_.kinds[static_cast<std::size_t>(r)] == skl::st_repeat)
                    l.counters[static_cast<std::size_t>(a_.data.states[static_cast<std::size_t>(r)].value_b)] = 0;
            queue_closure(d.value_a, looping);
        }
        if (may_exit) {
            thread& e = threads_[static_cast<std::size_t>(t)];
            e.state = x;
            e.counters[static_cast<std::size_t>(d.value_b)] = c + 1;
            branch(x, t);
        }
    }

    void expand(int target, const char* p) {
        // Runs by index because branch and repeat append to pending_ during the loop, which would
        // invalidate iterators.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const int x = pending_[i].first;
            const int t = pending_[i].second >= 0 ? pending_[i].second : fresh();
            const skl::state kind = a_.kinds[static_cast<std::size_t>(x)];
            const skl::state_data& d = a_.data.states[static_cast<std::size_t>(x)];
            thread& th = threads_[static_cast<std::size_t>(t)];
            switch (kind) {
                case skl::st_pass: break;
                case skl::st_char:
                case skl::st_any:
                case skl::st_set:
                case skl::st_not_set:
                    th.state = x;
                    place(t, target);
                    break;
                case skl::st_group_begin:
                case skl::st_ahead_begin:
                case skl::st_behind_begin:
                case skl::st_branch:
                    if (kind == skl::st_group_begin) th.captures[static_cast<std::size_t>(d.value_a)].begin = p;
                    if (kind == skl::st_ahead_begin) th.ahead.begin = p;
                    if (kind == skl::st_behind_begin) th.behind.begin = p;
                    th.state = x;
                    branch(x, t);
                    break;
                case skl::st_group_end: {
                    // Read before state is overwritten. Passes and line or word checks leave state
                    // alone, so an end that follows its begin through those alone still sees the
                    // begin and yields an empty span.
                    const skl::state previous = a_.kinds[static_cast<std::size_t>(th.state)];
                    th.state = x;
                    skl::capture& group = th.captures[static_cast<std::size_t>(d.value_a)];
                    group.end = previous == skl::st_group_begin ? group.begin : p;
                    if (x != a_.final_state) {
                        branch(x, t);
                    } else if (!matched_) {
                        matched_ = true;
                        // Copied, so the result outlasts the thread. Look-around then trims group
                        // 0: on "xab" with x looked behind and b looked ahead, 0 to 3 becomes 1 to
                        // 2.
                        result_ = th.captures;
                        if (th.ahead.begin) result_[0].end = th.ahead.begin;
                        if (th.behind.end) result_[0].begin = th.behind.end;
                    }
                    break;
                }
                case skl::st_ahead_end:
                case skl::st_behind_end: {
                    const bool ahead = kind == skl::st_ahead_end;
                    const skl::state previous = a_.kinds[static_cast<std::size_t>(th.state)];
                    skl::capture& span = ahead ? th.ahead : th.behind;
                    span.end = previous == (ahead ? skl::st_ahead_begin : skl::st_behind_begin) ? span.begin : p;
                    th.state = x;
                    branch(x, t);
                    break;
                }
                case skl::st_repeat: repeat(x, t); break;
                case skl::st_line_begin:
                case skl::st_line_end:
                case skl::st_word_edge:
                case skl::st_not_word_edge:
                    // A failed check queues nothing, so this path simply ends here.
                    if (passes(kind, p)) branch(x, t);
                    break;
            }
        }
        pending_.clear();
    }

    // value_a is the byte itself for st_char but the first range index for sets, with value_b one
    // past the last. Without ranges st_not_set takes every byte, and unlike st_any it can take a
    // newline.
    bool consumes(int s, unsigned char byte) const {
        const skl::state_data& d = a_.data.states[static_cast<std::size_t>(s)];
        const auto in_ranges = [&] {
            for (int i = d.value_a; i < d.value_b; ++i) {
                const skl::char_range& r = a_.data.ranges[static_cast<std::size_t>(i)];
                if (r.low <= byte && byte <= r.high) return true;
            }
            return false;
        };
        switch (a_.kinds[static_cast<std::size_t>(s)]) {
            case skl::st_char: return byte == d.value_a;
            case skl::st_any: return byte != '\n';
            case skl::st_set: return in_ranges();
            case skl::st_not_set: return !in_ranges();
            default: return false;
        }
    }

    void step(const char* p) {
        const int next = current_ ^ 1;
        for (std::size_t i = 0; i < lists_[current_].size(); ++i) {
            const int t = lists_[current_][i];
            if (t < 0 || !consumes(threads_[static_cast<std::size_t>(t)].state, static_cast<unsigned char>(*p))) continue;
            visited_.assign(a_.kinds.size(), false);
            branch(threads_[static_cast<std::size_t>(t)].state, t);
            // Expanded at once, before the next thread is tried, so everything an earlier thread
            // leads to is listed ahead of what later ones lead to. Checks look from p + 1, as the
            // byte is already consumed.
            expand(next, p + 1);
        }
        lists_[current_].clear();
        current_ = next;
        keep_only_listed();
    }

    // Between steps only the listed threads are referenced; the rest are dropped.
    void keep_only_listed() {
        // Renumbers the survivors in order: a list of 4, -1, 2 becomes threads 0 and 1, listed as
        // 0, 1. Their list field already names this list, so only slot needs rewriting.
        std::vector<thread> kept;
        std::vector<int> listed;
        for (const int t : lists_[current_]) {
            if (t < 0) continue;
            kept.push_back(std::move(threads_[static_cast<std::size_t>(t)]));
            kept.back().slot = listed.size();
            listed.push_back(static_cast<int>(listed.size()));
        }
        threads_ = std::move(kept);
        lists_[current_] = std::move(listed);
    }

    skl::regex::automaton a_;
    const char* text_begin_ = nullptr;
    const char* text_end_ = nullptr;
    std::vector<thread> threads_;
    std::vector<int> lists_[2];
    int current_ = 0;
    std::vector<std::pair<int, int>> pending_;
    std::vector<bool> visited_;
    bool matched_ = false;
    skl::match_result result_;
};

}  // namespace skl_test
