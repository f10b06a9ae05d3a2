#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The game's own byte-pattern engine: a position automaton (one state per pattern byte)
// simulated with an ordered list of threads. Used for name checks and name cleaning.
namespace skl {

enum state : std::int32_t {
    st_pass = 0,
    st_branch = 1,
    st_char = 2,
    st_repeat = 3,
    st_any = 4,
    st_set = 5,
    st_not_set = 6,
    st_group_begin = 7,
    st_group_end = 8,
    st_line_begin = 9,
    st_line_end = 10,
    st_word_edge = 11,
    st_not_word_edge = 12,
    st_ahead_begin = 13,
    st_ahead_end = 14,
    st_behind_begin = 15,
    st_behind_end = 16,
};

struct char_range {
    std::int32_t low;
    std::int32_t high;
};

struct state_data {
    std::int32_t branch_first = 0;
    std::int32_t branch_last = 0;
    std::int32_t value_a = 0;
    std::int32_t value_b = 0;
    std::int32_t repeat_min = 0;
    std::int32_t repeat_max = 0;
};

struct states_data {
    std::vector<state_data> states;
    std::vector<char_range> ranges;
    std::vector<std::int32_t> branch_targets;
    std::int32_t repeat_count = 0;
    std::int32_t group_count = 0;
};

// Insertion-ordered set; the ε-edges of one state, walked in the order they were added.
template <typename T>
class simple_set {
public:
    void insert(T value) {
        if (std::find(items_.begin(), items_.end(), value) == items_.end()) items_.push_back(value);
    }
    void erase(T value) { items_.erase(std::remove(items_.begin(), items_.end(), value), items_.end()); }
    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t i) const { return items_[i]; }

private:
    std::vector<T> items_;
};

class regex_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct capture {
    const char* begin = nullptr;
    const char* end = nullptr;
};

// Index 0 is the whole match; index g the group whose "(" came g-th.
using match_result = std::vector<capture>;

class context;
class config_cache;

class regex {
public:
    // Throws regex_error with the reason when the pattern does not compile.
    explicit regex(const std::string& pattern);
    ~regex();
    regex(const regex&) = delete;
    regex& operator=(const regex&) = delete;

    // With search false the whole of [begin, end) must match; with search true the leftmost
    // match is found (for that start, the one that ends first). Not re-entrant: every call
    // reuses this pattern's one matching context.
    bool match_search(const char* begin, const char* end, match_result* result, bool search);

    // The compiled automaton, read-only, for tools that walk it (the tests' reference matcher).
    struct automaton {
        const std::vector<state>& kinds;
        const states_data& data;
        const std::vector<std::vector<int>>& closures;
        int final_state;
    };
    automaton compiled() const { return {kinds_, data_, closures_, final_state_}; }

private:
    friend void regex_replace(std::string& text, regex& pattern, const std::string& replacement);

    static constexpr std::int32_t state_of_begin_ = 0;
    static const std::map<std::string, std::vector<char_range>>& char_classes_();

    using state_pairs = std::vector<std::pair<int, int>>;

    // Compiling.
    void construct_states();
    int add_left_parentheses(int p, std::vector<int>& open_groups);
    int add_right_parentheses(int p, std::vector<int>& open_groups, std::vector<int>& bars);
    int add_range_state(int p);
    int parse_char_class(int p, int& close);
    int add_escape_char(int p);
    void add_class_state(int p, const std::vector<char_range>& ranges, bool negated);
    int add_repeat_state(int q, int atom_begin, state_pairs& skips);
    void add_repeat0_out_edges(int atom_begin, int after, state_pairs& skips);
    void add_branch_targets(state_pairs& pairs);
    void add_pass_chain(int from, int to);
    int find_byte(char byte, int from) const;
    void construct_epsilon_extend();
    void dfs_epsilon_extend(int from, std::vector<bool>& visited);
    void collect_counters();

    // Matching.
    void prepare_context(const char* text_begin, const char* text_end);
    bool finish(bool matched, match_result* result);
    bool match_whole(const char* begin, const char* end, match_result* result);
    bool search_from(const char* text_begin, const char* from, const char* end, match_result* result);
    // The whole match of the leftmost match at or after from, through the cache where it can.
    bool find_whole(const char* text_begin, const char* from, const char* end, match_result& scratch, capture& whole);
    std::int32_t canonical_count(int counter, std::int32_t count) const;

    // Matching through the configuration cache, for answers that need no captures; each says
    // false when the cache cannot help and the threads must run instead.
    struct cached_search {
        bool known = false;
        bool found = false;
        capture whole;
    };
    config_cache& configs();
    bool match_whole_cached(const char* begin, const char* end, bool& matched);
    cached_search search_cached(const char* text_begin, const char* from, const char* end);
    std::int32_t learn(int config, char previous, int next_class);
    std::int32_t learn_search(int config, unsigned char byte, int next_class);
    bool configuration_of(int list, std::vector<std::int32_t>& out, std::vector<std::int32_t>* parents);
    // The expansion of a new attempt at p; its threads carry start as their attempt's start.
    void init_context_tlist(const char* p, const char* start);
    void run_threads(const char* p);
    void move_to_next(int thread, const char* p);
    void generate_tlist(int target_list, const char* p);
    void branch_to_next(int from_state, int thread);
    void repeat_step(int repeat_state, int thread);
    void reach_group_end(int end_state, int thread, const char* p);
    void reach_context_end(int end_state, int thread, const char* p);
    bool match_range(const state_data& data, unsigned char byte) const;
    bool consumes(int state_number, unsigned char byte) const;
    bool passes_zero_width(state kind, const char* p) const;
    bool is_duplicate(int thread);

    // Replacing. The bytes that match, when every match is one byte whatever surrounds it.
    std::optional<std::bitset<256>> find_lone_byte_matches() const;
    void warn_endless_replace(const std::string& replacement, const char* reason) const;

    std::string pattern_;
    int final_state_ = 0;
    std::vector<state> kinds_;
    states_data data_;
    std::vector<simple_set<int>> edges_;
    std::vector<std::vector<int>> closures_;
    // Per repeat state: the counters of repeats nested in its atom, cleared on each new pass.
    std::vector<std::vector<int>> nested_counters_;
    // Per counter: the repeat state that owns it.
    std::vector<int> counter_states_;
    bool looks_around_ = false;
    std::optional<std::bitset<256>> lone_bytes_;
    std::unique_ptr<context> context_;
    std::unique_ptr<config_cache> configs_;
    // Attempt starts of the live configuration entries during a cached search, and the next ones.
    std::vector<const char*> starts_;
    std::vector<const char*> next_starts_;
};

// Replaces the leftmost match of pattern in text by replacement, and again in the text that
// gives, until nothing matches. Where that would never end (an empty match, a match inside the
// text just put in, or passes that come back to a text they left) it logs a warning and goes
// on searching after each replacement instead.
void regex_replace(std::string& text, regex& pattern, const std::string& replacement);

}  // namespace skl
