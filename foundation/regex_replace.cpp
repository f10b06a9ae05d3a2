#include <algorithm>
#include <functional>
#include <unordered_set>

#include "foundation/log.hpp"
#include "foundation/regex.hpp"
#include "foundation/regex_context.hpp"

namespace skl {

// One consuming state and otherwise only plain passes, no branches, groups or repeats: each
// match is that state's one byte, and whether a byte matches depends on nothing around it.
std::optional<std::bitset<256>> regex::find_lone_byte_matches() const {
    if (data_.group_count != 1 || !data_.branch_targets.empty()) return std::nullopt;
    int lone = -1;
    for (int s = 1; s < final_state_; ++s) {
        if (kinds_[s] == st_pass) continue;
        if (!is_consuming(kinds_[s]) || lone >= 0) return std::nullopt;
        lone = s;
    }
    if (lone < 0) return std::nullopt;
    const auto reaches = [&](int from, int to) {
        return std::find(closures_[from].begin(), closures_[from].end(), to) != closures_[from].end();
    };
    // The start state is a group begin, which goes on at the state after it.
    const bool starts_with_it = reaches(state_of_begin_, lone) || reaches(state_of_begin_ + 1, lone);
    const bool may_skip_it = reaches(state_of_begin_, final_state_) || reaches(state_of_begin_ + 1, final_state_);
    if (!starts_with_it || may_skip_it || !reaches(lone + 1, final_state_)) return std::nullopt;
    std::bitset<256> bytes;
    for (int b = 0; b < 256; ++b) bytes[b] = consumes(lone, static_cast<unsigned char>(b));
    return bytes;
}

void regex::warn_endless_replace(const std::string& replacement, const char* reason) const {
    gameLog().warn("replacing \"{}\" by \"{}\" would never end: {}; searching on after each replacement",
                   pattern_.substr(1), replacement, reason);
}

namespace {

// The passes one by one would replace each matching byte of the text, left to right, since
// what they put in holds no matching byte; or, when it does, never end.
void replace_lone_bytes(std::string& text, const std::bitset<256>& matching, const std::string& replacement,
                        bool& endless) {
    const auto matches = [&](char c) { return matching[static_cast<unsigned char>(c)]; };
    if (std::none_of(text.begin(), text.end(), matches)) return;
    endless = std::any_of(replacement.begin(), replacement.end(), matches);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (matches(c))
            out += replacement;
        else
            out += c;
    }
    text.swap(out);
}

}  // namespace

void regex_replace(std::string& text, regex& pattern, const std::string& replacement) {
    if (const auto& lone = pattern.lone_bytes_) {
        bool endless = false;
        replace_lone_bytes(text, *lone, replacement, endless);
        if (endless) pattern.warn_endless_replace(replacement, "the replacement holds a match");
        return;
    }
    match_result scratch;
    // Set once the passes would never end: from then on each search starts after the last
    // replacement (one byte further after an empty match). Each text a pass left without
    // shrinking it is remembered by its hash, to see the passes going round.
    bool searching_on = false;
    std::size_t from = 0;
    std::size_t last_at = 0;
    bool replaced = false;
    std::unordered_set<std::size_t> left;
    while (!searching_on || from < text.size()) {
        const char* begin = text.data();
        const char* end = begin + text.size();
        capture whole;
        if (!pattern.find_whole(begin, searching_on ? begin + from : begin, end, scratch, whole) || whole.begin >= end)
            return;
        const auto at = static_cast<std::size_t>(whole.begin - begin);
        // Look-around can report an end before the begin; such a match replaces nothing.
        const std::size_t length = whole.end > whole.begin ? static_cast<std::size_t>(whole.end - whole.begin) : 0;
        if (!searching_on) {
            const bool inside_last =
                replaced && length > 0 && at >= last_at && at + length <= last_at + replacement.size();
            if (length == 0 || inside_last) {
                pattern.warn_endless_replace(replacement,
                                             length == 0 ? "the pattern matches the empty text" : "the replacement holds a match");
                searching_on = true;
                if (inside_last) {
                    from = last_at + replacement.size();
                    continue;
                }
            }
        }
        const std::size_t before = text.size();
        text.replace(at, length, replacement);
        // Passes that never shrink the text and come back to one they left go round for ever.
        if (!searching_on && text.size() >= before && !left.insert(std::hash<std::string>{}(text)).second) {
            pattern.warn_endless_replace(replacement, "the passes come back to a text they left before");
            searching_on = true;
        }
        last_at = at;
        replaced = true;
        from = at + replacement.size() + (length == 0 ? 1 : 0);
    }
}

}  // namespace skl
