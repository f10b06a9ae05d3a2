/*
 * Hands out numbered threads for a match and tracks where each one sits. A number comes from the
 * free list or a grown pool, waits among the pending threads, and is then placed in one of two
 * lists or released again. Counters and captures sit at the thread's index in two flat pools;
 * growth can move these, so threads are named by number.
 */
#include "foundation/regex_context.hpp"

#include <algorithm>

namespace skl {

context::context(std::int32_t counter_count, std::int32_t capture_count, std::size_t state_count,
                 const std::vector<std::vector<int>>& closures)
    : counter_count_(counter_count),
      capture_count_(capture_count),
      closures_(closures) {
    visited.resize(state_count);
}

void context::reset(const char* begin, const char* end) {
    // Unplaced threads go first: releasing a list sets its threads' owner to -1, and one still
    // noted as pending would then be freed twice.
    release_unplaced_pending_threads();
    release_list(0);
    release_list(1);
    pending.clear();
    result.clear();
    current = 0;
    text_begin = begin;
    text_end = end;
    attempt_start = begin;
    matched = false;
    best_start = nullptr;
    searching = false;
}

int context::fresh_thread() {
    int t;
    if (free_threads_.empty()) {
        t = static_cast<int>(threads.size());
        threads.emplace_back();
        counter_pool_.resize(counter_pool_.size() + counter_count_);
        capture_pool_.resize(capture_pool_.size() + capture_count_);
    } else {
        t = free_threads_.back();
        free_threads_.pop_back();
    }
    threads[t] = thread{};
    threads[t].start = attempt_start;
    std::fill_n(counters(t), counter_count_, 0);
    std::fill_n(captures(t), capture_count_, capture{});
    pending_threads_.push_back(t);
    return t;
}

int context::clone_to_pending_threads(int from) {
    const int t = fresh_thread();
    // The source is read only now, by number, because fresh_thread may have moved the pools.
    threads[t] = threads[from];
    threads[t].owner = -1;
    std::copy_n(counters(from), counter_count_, counters(t));
    std::copy_n(captures(from), capture_count_, captures(t));
    return t;
}

void context::place(int t, int list) {
    thread& moved = threads[t];
    // The old slot becomes -1 so that releasing the old list leaves the moved thread alone.
    if (moved.owner >= 0) lists[moved.owner][moved.slot] = -1;
    moved.owner = list;
    moved.slot = static_cast<std::int32_t>(lists[list].size());
    lists[list].push_back(t);
}

void context::clear_seen(std::size_t thread_count) {
    // At most half the slots fill, so probing meets an empty one, and a power of two lets
    // seen_mask wrap the index: 9 threads give 32 slots and mask 31.
    std::size_t size = 16;
    while (size < 2 * thread_count) size *= 2;
    if (seen_keys.size() < size) {
        seen_keys.resize(size);
        seen_threads.resize(size);
    }
    std::fill_n(seen_keys.begin(), size, 0);
    seen_mask = size - 1;
}

void context::drop(int list, std::size_t slot) {
    release(lists[list][slot]);
    lists[list][slot] = -1;
}

void context::release(int t) {
    threads[t].owner = -1;
    free_threads_.push_back(t);
}

void context::release_list(int list) {
    for (const int t : lists[list])
        if (t >= 0) release(t);
    lists[list].clear();
}

void context::release_unplaced_pending_threads() {
    for (const int t : pending_threads_)
        if (threads[t].owner < 0) release(t);
    pending_threads_.clear();
}

void context::pending_epsilon_extend_states(int s, int t) {
    for (const int x : closures_[s]) {
        // The first thread to reach a state keeps it; later ones are not queued for it.
        if (visited.test(x)) continue;
        visited.set(x);
        pending.emplace_back(x, t);
    }
}

bool context::closure_has_unvisited(int s) const {
    return std::any_of(closures_[s].begin(), closures_[s].end(), [&](int x) { return !visited.test(x); });
}

}  // namespace skl
