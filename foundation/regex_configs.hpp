#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

// An answer without captures depends only on the ordered states and repeat counts of the live
// threads (for a search, also on which of them share an attempt). Each such configuration met is
// numbered once and its successor per byte is kept, so a pattern used again and again (the name
// checks) reads a text with one table look-up per byte, and a search with one more per live
// attempt to carry its start.
namespace skl {

// What the zero-width tests can see of the byte after the current position.
enum next_byte_class : int { nb_end = 0, nb_line_feed = 1, nb_white_space = 2, nb_other = 3 };

class config_cache {
public:
    static constexpr std::int32_t kUnknown = -1;
    // The first value of a search configuration: new attempts still begin at each byte (the
    // next one at a line start or not), or a match was found and only earlier attempts go on.
    static constexpr std::int32_t kSearching = -2;
    static constexpr std::int32_t kSearchingAtLineStart = -3;
    static constexpr std::int32_t kFinishing = -4;

    // What one byte does to a search configuration.
    struct search_step {
        int next = 0;
        bool matched = false;
        // The group whose attempt matched (the group count: the attempt begun at that byte),
        // and where the match ends from the byte read (0 or 1).
        std::int32_t match_parent = 0;
        std::int32_t end_offset = 0;
        // Per group of the next configuration, the group it came from, as above.
        std::vector<std::int32_t> parents;
        // Each group came from the one at its place: the starts stay as they are.
        bool keeps_starts = false;
        // Every attempt that could still win has ended.
        bool finished = false;
    };

    explicit config_cache(int classes) : classes_(classes) {}

    int classes() const { return classes_; }

    // A transition packs the next configuration and whether the final state was reached.
    static std::int32_t pack(int config, bool matched) { return config << 1 | (matched ? 1 : 0); }
    static int config_of(std::int32_t packed) { return packed >> 1; }
    static bool matched_of(std::int32_t packed) { return packed & 1; }

    // The expansion at a start, by whether a line starts there and what follows.
    std::int32_t& initial(bool line_start, int next_class) { return initial_[line_start][next_class]; }
    std::int32_t& transition(int config, unsigned char byte, int next_class) {
        return transitions_[(static_cast<std::size_t>(config) * 256 + byte) * classes_ + next_class];
    }

    // The number of the configuration, numbering it when new; -1 once the cache is full.
    int intern(const std::vector<std::int32_t>& configuration);
    const std::vector<std::int32_t>& configuration(int config) const { return configurations_[config]; }
    bool is_empty(int config) const { return config == empty_; }
    // A search whose remaining attempts have all ended.
    bool is_finished(int config) const {
        return configurations_[config].size() == 2 && configurations_[config][0] == kFinishing;
    }

    // Search configurations keep the index of a search step in their transitions.
    std::int32_t add_step(search_step step) {
        steps_.push_back(std::move(step));
        return static_cast<std::int32_t>(steps_.size()) - 1;
    }
    const search_step& step(std::int32_t index) const { return steps_[static_cast<std::size_t>(index)]; }
    // The bytes known to leave a search configuration as it is, starts and all.
    std::bitset<256>& unchanging(int config) { return unchanging_[static_cast<std::size_t>(config)]; }

private:
    int classes_;
    // The configuration without threads: nothing can match any more.
    int empty_ = -1;
    std::int32_t initial_[2][4] = {{kUnknown, kUnknown, kUnknown, kUnknown}, {kUnknown, kUnknown, kUnknown, kUnknown}};
    std::map<std::vector<std::int32_t>, int> numbers_;
    std::vector<std::vector<std::int32_t>> configurations_;
    std::vector<std::int32_t> transitions_;
    std::vector<search_step> steps_;
    std::vector<std::bitset<256>> unchanging_;
};

}  // namespace skl
