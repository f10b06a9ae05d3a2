#pragma once

#include <cstdint>
#include <map>
#include <vector>

// A whole-text answer without captures depends only on the ordered states and repeat counts of
// the live threads. Each such configuration met is numbered once and its successor per byte is
// kept, so a pattern used again and again (the name checks) reads a text with one table look-up
// per byte.
namespace skl {

// What the zero-width tests can see of the byte after the current position.
enum next_byte_class : int { nb_end = 0, nb_line_feed = 1, nb_white_space = 2, nb_other = 3 };

class config_cache {
public:
    static constexpr std::int32_t kUnknown = -1;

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

private:
    int classes_;
    // The configuration without threads: nothing can match any more.
    int empty_ = -1;
    std::int32_t initial_[2][4] = {{kUnknown, kUnknown, kUnknown, kUnknown}, {kUnknown, kUnknown, kUnknown, kUnknown}};
    std::map<std::vector<std::int32_t>, int> numbers_;
    std::vector<std::vector<std::int32_t>> configurations_;
    std::vector<std::int32_t> transitions_;
};

}  // namespace skl
