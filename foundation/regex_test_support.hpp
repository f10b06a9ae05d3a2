#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/regex.hpp"

// Helpers shared by the pattern tests: run a pattern over a std::string and report what it
// matched as offsets and texts.
namespace skl_test {

inline bool matches_whole(skl::regex& pattern, const std::string& text) {
    return pattern.match_search(text.data(), text.data() + text.size(), nullptr, false);
}

inline bool matches_whole(const std::string& pattern, const std::string& text) {
    skl::regex compiled(pattern);
    return matches_whole(compiled, text);
}

struct found {
    std::size_t at;
    std::string text;
    bool operator==(const found&) const = default;
};

inline std::string group_text(const skl::capture& c) {
    return c.begin && c.end && c.end >= c.begin ? std::string(c.begin, c.end) : std::string();
}

inline std::optional<found> search(skl::regex& pattern, const std::string& text) {
    skl::match_result result;
    if (!pattern.match_search(text.data(), text.data() + text.size(), &result, true)) return std::nullopt;
    return found{static_cast<std::size_t>(result[0].begin - text.data()), group_text(result[0])};
}

inline std::optional<found> search(const std::string& pattern, const std::string& text) {
    skl::regex compiled(pattern);
    return search(compiled, text);
}

// The texts of every group after a whole-text match; empty when it does not match.
inline std::vector<std::string> whole_groups(const std::string& pattern, const std::string& text) {
    skl::regex compiled(pattern);
    skl::match_result result;
    if (!compiled.match_search(text.data(), text.data() + text.size(), &result, false)) return {};
    std::vector<std::string> groups;
    for (const skl::capture& c : result) groups.push_back(group_text(c));
    return groups;
}

}  // namespace skl_test
