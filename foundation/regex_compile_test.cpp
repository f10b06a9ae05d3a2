/*
 * Pins down which patterns the regex compiler accepts, which it rejects and with what text, and
 * how an accepted pattern then matches. Three value-parameterized or plain styles of test share
 * the work: one table pairs bad patterns with their exception message, several tables feed a
 * single whole-text matching test, and plain tests cover stray operators and group numbering. A
 * row in a table is a complete test case, so new behaviour is usually added as a row rather than
 * as a new test body. Whole-text rows expect the pattern to account for the entire text, not just
 * a part of it.
 */
#include <gtest/gtest.h>

#include "foundation/regex.hpp"
#include "foundation/regex_test_support.hpp"

namespace {

using skl_test::matches_whole;

// The message is compared in full, so it has to repeat the thrown text letter for letter, spelling
// included.
struct CompileErrorCase {
    const char* pattern;
    const char* message;
};

class CompileErrors : public testing::TestWithParam<CompileErrorCase> {};

TEST_P(CompileErrors, ThrowTheExactMessage) {
    const CompileErrorCase& c = GetParam();
    try {
        // Construction alone must throw. If it succeeds, FAIL reports the pattern and leaves the
        // test; an exception of another type passes the handler by and is reported by the test
        // framework as a failure.
        skl::regex compiled(c.pattern);
        FAIL() << "compiled " << c.pattern;
    } catch (const skl::regex_error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// "[[::]]" has an empty class name, so its message ends in a space. In "[^]" and "a[^]b" the "]"
// straight after "^" is a member, which leaves the set unclosed. In "[[:alpha:]" the only "]" ends
// the class name, not the set.
INSTANTIATE_TEST_SUITE_P(Patterns, CompileErrors,
                         testing::Values(CompileErrorCase{"[[:foo:]]", "invalid character class foo"},
                                         CompileErrorCase{"[[::]]", "invalid character class "},
                                         CompileErrorCase{"(a", "parentheses () not blanced"},
                                         CompileErrorCase{"a)", "parentheses () not blanced"},
                                         CompileErrorCase{"((a)", "parentheses () not blanced"},
                                         CompileErrorCase{"ab\\", "trailing backslash (\\)"},
                                         CompileErrorCase{"\\", "trailing backslash (\\)"},
                                         CompileErrorCase{"[^]", "brackets [ ] not balanced"},
                                         CompileErrorCase{"a[^]b", "brackets [ ] not balanced"},
                                         CompileErrorCase{"[[:alpha:]", "brackets [ ] not balanced"}));

// Where a bracket, brace or quantifier has no construct to belong to, it is an ordinary byte.
TEST(PatternCompile, StrayOperatorsAreOrdinaryBytes) {
    // This loop checks only that the patterns compile; the expectations after it check what some
    // of them match.
    for (const char* pattern : {"[abc", "a{", "*a", "]", "}", "a{1", "(?)", "?"}) EXPECT_NO_THROW(skl::regex{pattern});
    EXPECT_TRUE(matches_whole("[abc", "[abc"));
    // Rules out reading the unclosed "[abc" as a set, which would accept a single "a".
    EXPECT_FALSE(matches_whole("[abc", "a"));
    EXPECT_TRUE(matches_whole("a{", "a{"));
    EXPECT_TRUE(matches_whole("*a", "*a"));
    EXPECT_TRUE(matches_whole("a]}", "a]}"));
    EXPECT_TRUE(matches_whole("[]", "[]"));
    // "(?" that opens no special group is a group whose "(" is optional.
    EXPECT_TRUE(matches_whole("(?x)", "x"));
}

struct WholeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// The tables below all instantiate this one suite, so each needs its own prefix to keep the test
// names distinct.
class WholeText : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeText, MatchesAsCompiled) {
    const WholeCase& c = GetParam();
    EXPECT_EQ(matches_whole(c.pattern, c.text), c.matches) << "pattern " << c.pattern << " text " << c.text;
}

// An empty last branch counts only inside a group: "a|" rejects the empty text, while "(a|)"
// accepts it.
INSTANTIATE_TEST_SUITE_P(
    EmptyAndBars, WholeText,
    testing::Values(WholeCase{"", "", true}, WholeCase{"", "a", false}, WholeCase{"a|", "a", true},
                    WholeCase{"a|", "", false}, WholeCase{"a|b", "b", true}, WholeCase{"(a|)", "", true},
                    WholeCase{"x(a|bc)y", "xbcy", true}, WholeCase{"x(a|bc)y", "xay", true},
                    WholeCase{"x(a|bc)y", "xy", false}));

// A "]" in first place, or right after "^", is a member, and so is a "-" at either end. The
// reversed range "[c-a]" compiles but does not match "b". Sets work on bytes: "[\xC3\xA9]" holds
// two members, so "\xA9" alone matches. "[[:a]" has no ":]" and is a plain set of "[", ":" and
// "a".
INSTANTIATE_TEST_SUITE_P(
    Sets, WholeText,
    testing::Values(WholeCase{"[]a]", "]", true}, WholeCase{"[]a]", "a", true}, WholeCase{"[]a]", "b", false},
                    WholeCase{"[^]a]", "]", false}, WholeCase{"[^]a]", "a", false}, WholeCase{"[^]a]", "b", true},
                    WholeCase{"[a-]", "a", true}, WholeCase{"[a-]", "-", true}, WholeCase{"[a-]", "b", false},
                    WholeCase{"[-a]", "-", true}, WholeCase{"[a-c]", "b", true}, WholeCase{"[c-a]", "b", false},
                    WholeCase{"[[:alpha:]_]", "Q", true}, WholeCase{"[[:alpha:]_]", "_", true},
                    WholeCase{"[[:alpha:]_]", "1", false}, WholeCase{"[[:alpha:]]", "z", true},
                    WholeCase{"[[:digit:]x]", "x", true}, WholeCase{"[[:punct:]]", "~", true},
                    WholeCase{"[[:punct:]]", "a", false}, WholeCase{"[^[:space:]]", " ", false},
                    WholeCase{"[^[:space:]]", "a", true}, WholeCase{"[[:a]", "[", true},
                    WholeCase{"[[:a]", ":", true}, WholeCase{"[\xC3\xA9]", "\xA9", true},
                    WholeCase{"[\x80-\xFF]", "\xE9", true}, WholeCase{"[^a]", "\xFF", true}));

// A backslash before a letter without a special meaning, as in "\\x", stands for that letter.
INSTANTIATE_TEST_SUITE_P(
    Escapes, WholeText,
    testing::Values(WholeCase{"\\s", " ", true}, WholeCase{"\\s", "\t", true}, WholeCase{"\\s", "\n", true},
                    WholeCase{"\\s", "\v", true}, WholeCase{"\\s", "\f", true}, WholeCase{"\\s", "\r", true},
                    WholeCase{"\\s", "a", false}, WholeCase{"\\S", "a", true}, WholeCase{"\\S", " ", false},
                    WholeCase{"\\d", "7", true}, WholeCase{"\\D", "7", false}, WholeCase{"\\w", "_", true},
                    WholeCase{"\\W", "-", true}, WholeCase{"\\W", "Z", false}, WholeCase{"\\t", "\t", true},
                    WholeCase{"\\n", "\n", true}, WholeCase{"\\.", ".", true}, WholeCase{"\\.", "a", false},
                    WholeCase{"\\x", "x", true}, WholeCase{"\\\\", "\\", true}, WholeCase{"\\(a\\)", "(a)", true},
                    WholeCase{"\\d+", "123", true}));

// A missing lower bound is zero, and closed braces without a number, "{}" or "{x}", mean zero
// repeats, so "a{x}" matches only the empty text of the two tried. With "{2,1}" neither one nor
// two repeats match. The second star of "a**" is a literal, hence "aa*" matches and "aa" does not.
// Nested counts multiply: "(a{2}){2}" needs four.
INSTANTIATE_TEST_SUITE_P(
    Quantifiers, WholeText,
    testing::Values(WholeCase{"a{2}", "aa", true}, WholeCase{"a{2}", "a", false}, WholeCase{"a{2}", "aaa", false},
                    WholeCase{"a{2,}", "aa", true}, WholeCase{"a{2,}", "aaaaa", true}, WholeCase{"a{2,}", "a", false},
                    WholeCase{"a{,3}", "", true}, WholeCase{"a{,3}", "aaa", true}, WholeCase{"a{,3}", "aaaa", false},
                    WholeCase{"a{1,3}", "aa", true}, WholeCase{"a{ 2 }", "aa", true}, WholeCase{"a{}", "", true},
                    WholeCase{"a{}", "a", false}, WholeCase{"a{x}", "", true}, WholeCase{"a{x}", "a", false},
                    WholeCase{"a{2,1}", "a", false}, WholeCase{"a{2,1}", "aa", false}, WholeCase{"a**", "*", true},
                    WholeCase{"a**", "aa*", true}, WholeCase{"a**", "aa", false}, WholeCase{"a?b?c", "c", true},
                    WholeCase{"a?b?c", "bc", true}, WholeCase{"a*b*c*", "", true}, WholeCase{"(ab)+", "abab", true},
                    WholeCase{"(ab)+", "aba", false}, WholeCase{"(a{2}){2}", "aaaa", true},
                    WholeCase{"(a{2}){2}", "aaa", false}, WholeCase{"x(?:ab|cd)*y", "xabcdaby", true},
                    WholeCase{"[ab]{3}", "bab", true}, WholeCase{"\\d{2}", "42", true}));

// Counts too large for 32 bits saturate rather than wrap into small or negative ones.
INSTANTIATE_TEST_SUITE_P(
    HugeCounts, WholeText,
    testing::Values(WholeCase{"a{99999999999}", "a", false}, WholeCase{"a{1,99999999999}", "aaa", true},
                    WholeCase{"a{4294967297}", "a", false}, WholeCase{"a{-99999999999,1}", "a", true}));

// Entry 0 is the whole match and the groups follow it.
TEST(PatternCompile, GroupsAreNumberedByTheirOpeningParenthesis) {
    // A "(?:" group adds no entry, so only the whole match is listed.
    EXPECT_EQ(skl_test::whole_groups("(?:ab|cd)", "cd"), std::vector<std::string>{"cd"});
    EXPECT_EQ(skl_test::whole_groups("(ab)(cd)", "abcd"), (std::vector<std::string>{"abcd", "ab", "cd"}));
    // The outer group opens first and takes entry 1, "ab"; the inner one takes entry 2, "a".
    EXPECT_EQ(skl_test::whole_groups("((a)b)", "ab"), (std::vector<std::string>{"ab", "ab", "a"}));
    // A group that matched nothing but took part keeps its place as an empty string.
    EXPECT_EQ(skl_test::whole_groups("(a*)b", "b"), (std::vector<std::string>{"b", ""}));
}

}  // namespace
