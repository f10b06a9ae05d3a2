/*
 * Turns a pattern string into the automaton that the matcher runs. A blank is put in front of the
 * pattern so that state 0 can be the start of the whole match; the final state lies just past the
 * last byte, and the states between are the pattern's own byte positions. The constructor first
 * parses the bytes from left to right into kinds, data and edges, then derives the closures from
 * the edges and the counter tables from the repeats, so these steps must keep their order. A
 * malformed pattern leaves the constructor as a regex_error.
 */
#include <limits>
#include <string_view>

#include "foundation/regex.hpp"
#include "foundation/regex_configs.hpp"
#include "foundation/regex_context.hpp"

namespace skl {

namespace {

// Also the largest value lenient_count() returns, so a huge upper count such as the one in
// {3,99999999999} is stored as unbounded.
constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();
constexpr const char* kParenthesesError = "parentheses () not blanced";
constexpr const char* kBracketsError = "brackets [ ] not balanced";

// char may be signed: byte 0xE9 would then become -23 and fall outside the ranges, which run from
// 0 to 255.
unsigned char byte_value(char c) { return static_cast<unsigned char>(c); }

// Read the way the C library reads a number leniently (blanks, a sign, digits up to the first
// other byte), saturating at the 32-bit bounds so that huge counts cannot overflow.
std::int32_t lenient_count(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_white_space(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // One above the largest positive result, so that -2147483648 can still be formed. Clamping
    // after each digit keeps the product far inside 64 bits: 99999999999 stops at 2147483648 and
    // is returned as 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{kUnbounded} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kUnbounded));
}

struct prefixed_group {
    std::string_view after_parenthesis;
    state kind;
};

// (?: becomes a plain branch and takes no group number, so in (?:a)(b) the b is group 1.
constexpr prefixed_group kPrefixedGroups[] = {
    {"?:", st_branch},
    {"?=", st_ahead_begin},
    {"?<=", st_behind_begin},
};

struct class_escape {
    char letter;
    const char* class_name;
};

// The upper-case letter is the negation.
constexpr class_escape kClassEscapes[] = {{'d', "digit"}, {'s', "space"}, {'w', "word"}};

struct byte_escape {
    char letter;
    char byte;
};

constexpr byte_escape kByteEscapes[] = {{'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'}};

struct simple_quantifier {
    char symbol;
    std::int32_t min;
    std::int32_t max;
};

constexpr simple_quantifier kSimpleQuantifiers[] = {{'*', 0, kUnbounded}, {'+', 1, kUnbounded}, {'?', 0, 1}};

// The visible ASCII bytes that are neither letters nor digits, each as a range of one. The
// underscore is among them, although it belongs to the class "word" too.
std::vector<char_range> punctuation() {
    std::vector<char_range> ranges;
    for (int b = 33; b <= 126; ++b) {
        const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (!alnum) ranges.push_back({b, b});
    }
    return ranges;
}

}  // namespace

// Function-local so that patterns compiled while other files' statics are built find it ready.
const std::map<std::string, std::vector<char_range>>& regex::char_classes_() {
    static const std::map<std::string, std::vector<char_range>> classes = {
        {"alnum", {{'A', 'Z'}, {'a', 'z'}, {'0', '9'}}},
        {"alpha", {{'A', 'Z'}, {'a', 'z'}}},
        {"blank", {{' ', ' '}, {'\t', '\t'}}},
        {"cntrl", {{0, 31}, {127, 127}}},
        {"digit", {{'0', '9'}}},
        {"graph", {{33, 126}}},
        {"lower", {{'a', 'z'}}},
        {"print", {{32, 126}}},
        {"punct", punctuation()},
        {"space", {{' ', ' '}, {'\t', '\t'}, {'\r', '\r'}, {'\n', '\n'}, {'\v', '\v'}, {'\f', '\f'}}},
        {"upper", {{'A', 'Z'}}},
        {"word", {{'A', 'Z'}, {'a', 'z'}, {'0', '9'}, {'_', '_'}}},
        {"xdigit", {{'A', 'F'}, {'a', 'f'}, {'0', '9'}}},
    };
    return classes;
}

regex::regex(const std::string& pattern) : pattern_(" " + pattern) {
    final_state_ = static_cast<int>(pattern_.size());
    const std::size_t state_count = pattern_.size() + 1;
    kinds_.assign(state_count, st_pass);
    data_.states.resize(state_count);
    edges_.resize(state_count);
    closures_.resize(state_count);
    // Both ends keep the default value_a of 0, the number of the whole match. The pattern's own
    // groups are therefore counted from 1.
    kinds_[state_of_begin_] = st_group_begin;
    kinds_[final_state_] = st_group_end;
    data_.group_count = 1;
    construct_states();
    construct_epsilon_extend();
    collect_counters();
    // Depends on the enum's order: the four lookahead and lookbehind kinds come last.
    looks_around_ = std::any_of(kinds_.begin(), kinds_.end(), [](state k) { return k >= st_ahead_begin; });
    lone_bytes_ = find_lone_byte_matches();
}

// Defined here because the header merely declares context and config_cache, and their unique_ptrs
// need the complete types to destroy them.
regex::~regex() = default;

// Looks at pattern bytes only, not at the final state. A start past the end simply gives -1.
int regex::find_byte(char byte, int from) const {
    for (int i = from; i < final_state_; ++i)
        if (pattern_[i] == byte) return i;
    return -1;
}

// Makes the bytes from "from" to "to" a walkway that ends at to + 1, for bytes whose meaning
// another state already carries.
void regex::add_pass_chain(int from, int to) {
    for (int i = from; i <= to; ++i) edges_[i].insert(i + 1);
}

// Each round reads one atom at p and the quantifier behind it, if there is one. q is the atom's
// last byte and atom_begin the place a repeat goes back to; for a ")" that is the matching "(", so
// (ab)+ repeats from position 1. Branches and skips are merely collected during the loop, because
// the targets of one state must end up side by side in a single array.
void regex::construct_states() {
    std::vector<int> open_groups;
    std::vector<int> bars;
    state_pairs branches;
    state_pairs skips;
    const int last = final_state_ - 1;
    for (int p = 1; p <= last;) {
        int atom_begin = p;
        int q = p;
        switch (pattern_[p]) {
            case '(': q = add_left_parentheses(p, open_groups); break;
            case ')': atom_begin = add_right_parentheses(p, open_groups, bars); break;
            case '[': q = add_range_state(p); break;
            case '\\': q = add_escape_char(p); break;
            case '.': kinds_[p] = st_any; break;
            case '^': kinds_[p] = st_line_begin; break;
            case '$': kinds_[p] = st_line_end; break;
            case '|':
                // The innermost open group, or state 0 outside every group, gets a branch to the
                // byte behind the bar. Where the alternative in front of the bar leads is settled
                // at the group's ")" or at the end of the pattern.
                bars.push_back(p);
                if (p != last) branches.emplace_back(open_groups.empty() ? state_of_begin_ : open_groups.back(), p + 1);
                break;
            default:
                // A quantifier byte that no atom has taken lands here too and is ordinary text: in
                // a*? the ? has to be matched itself, so there is no lazy repeat.
                kinds_[p] = st_char;
                data_.states[p].value_a = byte_value(pattern_[p]);
        }
        // Nothing can follow the last byte; the check keeps add_repeat_state() from reading a
        // quantifier in the final state.
        if (q < last) q = add_repeat_state(q, atom_begin, skips);
        p = q + 1;
    }
    if (!open_groups.empty()) throw regex_error(kParenthesesError);
    // Alternatives outside every group end the whole pattern.
    for (int bar : bars) edges_[bar].insert(final_state_);
    // One state can need both kinds of target and has room for one slice of them. In (a?|b) the
    // "(" at 1 leads to b at 5 as an alternative and to the bar at 4 as a skip over a?.
    branches.insert(branches.end(), skips.begin(), skips.end());
    add_branch_targets(branches);
}

// Returns the last byte of the opening, so that the ? in (?: is not taken for a quantifier.
int regex::add_left_parentheses(int p, std::vector<int>& open_groups) {
    open_groups.push_back(p);
    const std::string_view rest = std::string_view(pattern_).substr(p + 1);
    for (const prefixed_group& group : kPrefixedGroups) {
        if (!rest.starts_with(group.after_parenthesis)) continue;
        const int last = p + static_cast<int>(group.after_parenthesis.size());
        kinds_[p] = group.kind;
        add_pass_chain(p + 1, last);
        return last;
    }
    kinds_[p] = st_group_begin;
    // Numbers are given out at the "(", which makes an outer group come before the groups inside
    // it.
    data_.states[p].value_a = data_.group_count++;
    return p;
}

// Returns the position of the matching "(", from which a repeat of the whole group starts.
int regex::add_right_parentheses(int p, std::vector<int>& open_groups, std::vector<int>& bars) {
    if (open_groups.empty()) throw regex_error(kParenthesesError);
    const int open = open_groups.back();
    open_groups.pop_back();
    switch (kinds_[open]) {
        case st_behind_begin: kinds_[p] = st_behind_end; break;
        case st_ahead_begin: kinds_[p] = st_ahead_end; break;
        case st_group_begin:
            kinds_[p] = st_group_end;
            data_.states[p].value_a = data_.states[open].value_a;
            break;
        // The ")" of a (?: group stays a pass state, and a pass state gets ahead only by an edge
        // of its own.
        default: edges_[p].insert(p + 1);
    }
    // Each alternative of the group ends at its ")".
    while (!bars.empty() && bars.back() > open) {
        // Inner groups have already taken their bars off the list at their own ")", so what lies
        // behind open belongs to this group.
        edges_[bars.back()].insert(p);
        bars.pop_back();
    }
    return open;
}

int regex::add_range_state(int p) {
    // Starting at p + 2 makes a ] directly behind the [ a member: []a] holds ] and a. If no ]
    // follows, the [ is a plain byte and the rest is read as ordinary pattern.
    int close = find_byte(']', p + 2);
    if (close < 0) {
        kinds_[p] = st_char;
        data_.states[p].value_a = byte_value('[');
        return p;
    }
    const bool negated = pattern_[p + 1] == '^';
    int member = negated ? p + 2 : p + 1;
    // In [^]a] the ] found first is the member behind the ^, so the end is searched for again.
    // Here a missing end is an error, not plain text.
    if (negated && close == p + 2) {
        close = find_byte(']', p + 3);
        if (close < 0) throw regex_error(kBracketsError);
    }
    kinds_[p] = negated ? st_not_set : st_set;
    std::vector<char_range>& ranges = data_.ranges;
    // value_a and value_b bound this state's slice of the shared ranges, end excluded. Nothing
    // else may be added to the list between the two assignments.
    data_.states[p].value_a = static_cast<std::int32_t>(ranges.size());
    while (member < close) {
        if (pattern_[member] == '[' && pattern_[member + 1] == ':') {
            const int after = parse_char_class(member, close);
            if (after != member) {
                member = after;
                continue;
            }
        }
        const std::int32_t low = byte_value(pattern_[member]);
        // A - makes a range only with a member on both sides. [a-z] gives one range, while [a-]
        // gives the two bytes a and -.
        if (member + 2 < close && pattern_[member + 1] == '-') {
            ranges.push_back({low, byte_value(pattern_[member + 2])});
            member += 3;
        } else {
            ranges.push_back({low, low});
            ++member;
        }
    }
    data_.states[p].value_b = static_cast<std::int32_t>(ranges.size());
    add_pass_chain(p + 1, close);
    return close;
}

// Returns p when the text is no [:name:], and the caller then reads the [ as a member. In
// [[:digit:]] the set seems to end at 10, the ] of ":]"; the name is cut from 4 to 8, close moves
// on to 11 and 11 is returned, which ends the caller's loop.
int regex::parse_char_class(int p, int& close) {
    const int colon = find_byte(':', p + 2);
    if (colon < 0 || colon >= close || pattern_[colon + 1] != ']') return p;
    const std::string name = pattern_.substr(p + 2, colon - p - 2);
    const auto found = char_classes_().find(name);
    if (found == char_classes_().end()) throw regex_error("invalid character class " + name);
    data_.ranges.insert(data_.ranges.end(), found->second.begin(), found->second.end());
    // The "]" of ":]" was taken for the end of the set: the set goes on to the next one.
    if (colon + 1 == close) {
        close = find_byte(']', close + 1);
        if (close < 0) throw regex_error(kBracketsError);
    }
    return colon + 2;
}

int regex::add_escape_char(int p) {
    if (p == final_state_ - 1) throw regex_error("trailing backslash (\\)");
    const char letter = pattern_[p + 1];
    // The state at p does the matching; the letter behind it is merely passed through.
    edges_[p + 1].insert(p + 2);
    for (const class_escape& escape : kClassEscapes) {
        if (letter == escape.letter || letter == escape.letter - 'a' + 'A') {
            add_class_state(p, char_classes_().at(escape.class_name), letter != escape.letter);
            return p + 1;
        }
    }
    if (letter == 'b' || letter == 'B') {
        kinds_[p] = letter == 'b' ? st_word_edge : st_not_word_edge;
        return p + 1;
    }
    char byte = letter;
    for (const byte_escape& escape : kByteEscapes)
        if (letter == escape.letter) byte = escape.byte;
    kinds_[p] = st_char;
    data_.states[p].value_a = byte_value(byte);
    return p + 1;
}

void regex::add_class_state(int p, const std::vector<char_range>& ranges, bool negated) {
    kinds_[p] = negated ? st_not_set : st_set;
    data_.states[p].value_a = static_cast<std::int32_t>(data_.ranges.size());
    data_.ranges.insert(data_.ranges.end(), ranges.begin(), ranges.end());
    data_.states[p].value_b = static_cast<std::int32_t>(data_.ranges.size());
}

// Returns the last byte of the quantifier behind q, or q when there is none. A { without a } is
// none either, and the main loop then reads it as a plain byte.
int regex::add_repeat_state(int q, int atom_begin, state_pairs& skips) {
    const int r = q + 1;
    std::int32_t min = 0;
    std::int32_t max = 0;
    int last = r;
    const auto simple = std::find_if(std::begin(kSimpleQuantifiers), std::end(kSimpleQuantifiers),
                                     [&](const simple_quantifier& s) { return s.symbol == pattern_[r]; });
    if (simple != std::end(kSimpleQuantifiers)) {
        min = simple->min;
        max = simple->max;
    } else if (pattern_[r] == '{') {
        last = find_byte('}', r + 1);
        if (last < 0) return q;
        const std::string_view counts = std::string_view(pattern_).substr(r + 1, last - r - 1);
        const std::size_t comma = counts.find(',');
        // {3} gives 3 and 3, {2,} gives 2 and unbounded, {,4} gives 0 and 4. A part without digits
        // counts as 0.
        min = lenient_count(counts.substr(0, comma));
        if (comma == std::string_view::npos)
            max = min;
        else if (comma + 1 == counts.size())
            max = kUnbounded;
        else
            max = lenient_count(counts.substr(comma + 1));
        add_pass_chain(r + 1, last);
    } else {
        return q;
    }
    kinds_[r] = st_repeat;
    state_data& data = data_.states[r];
    // value_a is where another pass begins and value_b the counter this repeat owns. Counters are
    // numbered from left to right, so an inner repeat has a lower one than the repeat around it.
    data.value_a = atom_begin;
    data.value_b = data_.repeat_count++;
    data.repeat_min = min;
    data.repeat_max = max;
    if (min == 0) add_repeat0_out_edges(atom_begin, last + 1, skips);
    return last;
}

void regex::add_repeat0_out_edges(int atom_begin, int after, state_pairs& skips) {
    // Whatever could skip to this atom can skip past it too, so optional atoms in a row
    // can be skipped together.
    state_pairs added{{atom_begin - 1, after}};
    // In a?b?c the atoms sit at 1 and 3. a? left the skip 0 to 3; b? starts with 2 to 5 and finds
    // 0 to 5 here. The new pairs wait in their own list, since growing skips inside the loop would
    // invalidate its iterators.
    for (const auto& [from, to] : skips)
        if (to == atom_begin) added.emplace_back(from, after);
    skips.insert(skips.end(), added.begin(), added.end());
}

void regex::add_branch_targets(state_pairs& pairs) {
    // Sorting brings the pairs of one state together, so a first and a last index are enough to
    // describe its targets, which then stand in pattern order.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    std::vector<std::int32_t>& targets = data_.branch_targets;
    for (std::size_t i = 0; i < pairs.size();) {
        const int from = pairs[i].first;
        data_.states[from].branch_first = static_cast<std::int32_t>(targets.size());
        for (; i < pairs.size() && pairs[i].first == from; ++i) targets.push_back(pairs[i].second);
        data_.states[from].branch_last = static_cast<std::int32_t>(targets.size());
        if (kinds_[from] == st_pass) {
            // The branch step continues at the next position by itself.
            kinds_[from] = st_branch;
            edges_[from].erase(from + 1);
        }
    }
}

void regex::construct_epsilon_extend() {
    std::vector<bool> visited(kinds_.size());
    // The marks are cleared for each start, because a state may belong to the closures of several
    // others.
    for (int s = 0; s <= final_state_; ++s) {
        std::fill(visited.begin(), visited.end(), false);
        dfs_epsilon_extend(s, visited);
    }
}

// Pre-order walk with an explicit stack. Pass states do nothing when reached, so they are
// left out of the stored closure.
void regex::dfs_epsilon_extend(int from, std::vector<bool>& visited) {
    std::vector<int>& closure = closures_[from];
    std::vector<std::pair<int, std::size_t>> stack;
    // Marks a state as soon as it is put on the stack, so it enters the closure once and a ring of
    // edges cannot keep the walk going.
    const auto visit = [&](int s) {
        visited[s] = true;
        if (kinds_[s] != st_pass) closure.push_back(s);
        stack.emplace_back(s, 0);
    };
    visit(from);
    while (!stack.empty()) {
        // Copied rather than referenced: visit() can grow the stack and move its entries. For the
        // same reason the edge index is advanced before the visit.
        const auto [s, edge] = stack.back();
        if (edge == edges_[s].size()) {
            stack.pop_back();
            continue;
        }
        ++stack.back().second;
        const int next = edges_[s][edge];
        if (!visited[next]) visit(next);
    }
}

void regex::collect_counters() {
    nested_counters_.resize(kinds_.size());
    counter_states_.resize(data_.repeat_count);
    for (int s = 0; s <= final_state_; ++s) {
        if (kinds_[s] != st_repeat) continue;
        counter_states_[data_.states[s].value_b] = s;
        // Everything from the atom's start up to the repeat lies inside the atom. In (a*b)+ the +
        // at 6 starts at 1 and finds the * at 3, so counter 0 is listed as nested in the repeat
        // that owns counter 1.
        for (int inner = data_.states[s].value_a; inner < s; ++inner)
            if (kinds_[inner] == st_repeat) nested_counters_[s].push_back(data_.states[inner].value_b);
    }
}

}  // namespace skl
