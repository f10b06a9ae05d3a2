#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/regex.hpp"

// The matching state of one compiled pattern, kept between calls so that a match allocates
// nothing once the thread pool is big enough.
namespace skl {

// The six bytes of \s and [[:space:]].
constexpr bool is_white_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

inline bool is_consuming(state kind) {
    return kind == st_char || kind == st_any || kind == st_set || kind == st_not_set;
}

class bitmap {
public:
    void resize(std::size_t bits) { words_.assign((bits + 31) / 32, 0); }
    void clear() { std::fill(words_.begin(), words_.end(), 0u); }
    bool test(int bit) const { return (words_[bit >> 5] >> (bit & 31)) & 1u; }
    void set(int bit) { words_[bit >> 5] |= 1u << (bit & 31); }

private:
    std::vector<std::uint32_t> words_;
};

// One live path. Its counters and captures sit in the context's pools at its index.
struct thread {
    std::int32_t state = 0;
    // The list it sits in (-1 while pending or free) and its slot there.
    std::int32_t owner = -1;
    std::int32_t slot = 0;
    // Start of the attempt it belongs to: earlier starts take precedence.
    const char* start = nullptr;
    capture ahead;
    capture behind;
};

// Slots of thread numbers; a thread moved elsewhere leaves -1 behind, so unlinking costs nothing.
using thread_list = std::vector<std::int32_t>;

class context {
public:
    context(std::int32_t counter_count, std::int32_t capture_count, std::size_t state_count,
            const std::vector<std::vector<int>>& closures);

    void reset(const char* begin, const char* end);

    int fresh_thread();
    int clone_to_pending_threads(int from);
    void place(int thread_number, int list);
    void drop(int list, std::size_t slot);
    void release_list(int list);
    void release_unplaced_pending_threads();

    // Queues the not yet visited states of the closure of s for thread t (-1: none yet).
    void pending_epsilon_extend_states(int s, int t);
    bool closure_has_unvisited(int s) const;

    std::int32_t* counters(int t) { return counter_pool_.data() + std::size_t(t) * counter_count_; }
    capture* captures(int t) { return capture_pool_.data() + std::size_t(t) * capture_count_; }
    std::int32_t counter_count() const { return counter_count_; }
    std::int32_t capture_count() const { return capture_count_; }

    std::vector<thread> threads;
    thread_list lists[2];
    int current = 0;
    std::vector<std::pair<int, int>> pending;
    bitmap visited;

    const char* text_begin = nullptr;
    const char* text_end = nullptr;
    const char* attempt_start = nullptr;
    bool matched = false;
    const char* best_start = nullptr;
    // A search ends its attempts at their first match; a whole-text test reads on to the end.
    bool searching = false;
    match_result result;

    // Threads met so far in this step, by a hash of their state and counts (0: empty slot).
    void clear_seen(std::size_t thread_count);
    std::vector<std::uint64_t> seen_keys;
    std::vector<std::int32_t> seen_threads;
    std::size_t seen_mask = 0;

private:
    void release(int t);

    std::int32_t counter_count_;
    std::int32_t capture_count_;
    const std::vector<std::vector<int>>& closures_;
    std::vector<std::int32_t> counter_pool_;
    std::vector<capture> capture_pool_;
    std::vector<std::int32_t> free_threads_;
    std::vector<std::int32_t> pending_threads_;
};

}  // namespace skl
