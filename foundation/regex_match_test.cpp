/*
 * Pins down what matching, searching and replacing return, by fixed cases. Searches and
 * replacements are tables fed to one parameterized test each; the other tests use the whole-text
 * and capture helpers or call match_search themselves. Since plain answers and captures take
 * different routes, matchesBothWays asks for both and compares them. Long texts meet patterns
 * whose paths multiply, so a cost that grows with the number of paths would show as a test that
 * does not end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <optional>
#include <sstream>
#include <string>

#include "foundation/log.hpp"
#include "foundation/regex.hpp"
#include "foundation/regex_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "foundation/util_text.hpp"

namespace {

using skl_test::found;
using skl_test::matches_whole;

const char* const kNamePattern = "^[_a-z0-9]{3,12}$";

// The good names include the lengths 3 and 12, the bad ones 2 and 13. The name abc with a line
// feed fails although $ passes before the line feed: a whole-text match must read that byte too.
TEST(PatternMatch, NameCheck) {
    skl::regex name(kNamePattern);
    for (const char* good : {"abc", "a_b9", "___", "abcdefghijkl"}) EXPECT_TRUE(matches_whole(name, good)) << good;
    for (const char* bad : {"ab", "abcdefghijklm", "Abc", "a-b", "", "abc\n", "ab c"})
        EXPECT_FALSE(matches_whole(name, bad)) << bad;
}

// One search: expected holds the offset and text of the match, or nothing when none may be found.
struct SearchCase {
    const char* pattern;
    std::string text;
    std::optional<found> expected;
};

class Search : public testing::TestWithParam<SearchCase> {};

// From the leftmost start the earliest end wins, whatever the order of the alternatives: a+ on aaa
// gives a single a, and ab|a on ab gives a.
TEST_P(Search, FindsTheLeftmostMatchThatEndsFirst) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(skl_test::search(c.pattern, c.text), c.expected) << "pattern " << c.pattern << " text " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    LeftmostFirst, Search,
    testing::Values(SearchCase{"a+", "aaa", found{0, "a"}}, SearchCase{"b|abc", "abc", found{0, "abc"}},
                    SearchCase{"ab|a", "ab", found{0, "a"}}, SearchCase{"c", "abc", found{2, "c"}},
                    // A later start that ends sooner still loses to the leftmost start.
                    SearchCase{"abcd|c", "abcd", found{0, "abcd"}}, SearchCase{"abx|b", "abx", found{0, "abx"}},
                    SearchCase{"[0-9]+", "ab12", found{2, "1"}}, SearchCase{"a.c", "a\nc abc", found{4, "abc"}},
                    SearchCase{"q", "abc", std::nullopt}, SearchCase{"abc", "ab", std::nullopt},
                    SearchCase{"(a|a)*b", "aaab", found{0, "aaab"}}));

// No attempt starts at the end of the text, so the empty text yields nothing even for x*. On abc
// the same pattern matches at 0 before a byte is read.
INSTANTIATE_TEST_SUITE_P(
    EmptyMatches, Search,
    testing::Values(SearchCase{"x*", "abc", found{0, ""}}, SearchCase{"x*", "", std::nullopt},
                    SearchCase{"", "abc", found{0, ""}}, SearchCase{"", "", std::nullopt},
                    SearchCase{"a|", "b", std::nullopt}));

// Look-around text must be there but is left out of the reported match: (?<=a)b on ab is found at
// 1, though its attempt starts at 0.
INSTANTIATE_TEST_SUITE_P(
    ZeroWidth, Search,
    testing::Values(SearchCase{"a(?=b)", "ab", found{0, "a"}}, SearchCase{"a(?=b)", "ac", std::nullopt},
                    SearchCase{"(?<=a)b", "ab", found{1, "b"}}, SearchCase{"(?<=a)b", "cb", std::nullopt},
                    SearchCase{"^b", "a\nb", found{2, "b"}}, SearchCase{"^b", "ab", std::nullopt},
                    SearchCase{"b$", "b\na", found{0, "b"}}, SearchCase{"a$", "ab", std::nullopt},
                    // Word tests look at the byte that follows: white space or the end.
                    SearchCase{"a\\b", "ab a", found{3, "a"}}, SearchCase{"a\\b", "a b", found{0, "a"}},
                    SearchCase{"a\\B", "a ab", found{2, "a"}}, SearchCase{"a\\B", "a", std::nullopt}));

TEST(PatternMatch, AnchorsOnTheWholeText) {
    EXPECT_TRUE(matches_whole("a$", "a"));
    EXPECT_TRUE(matches_whole("^a", "a"));
    // $ passes before the line feed without reading it, so the pattern must name the line feed
    // itself.
    EXPECT_TRUE(matches_whole("a$\nb", "a\nb"));
    EXPECT_FALSE(matches_whole("^a", "ba"));
}

// Entry 0 is the whole match and the groups follow. A repeated group keeps its last pass, a group
// not taken gives an empty string, and a failed match gives no entries at all.
TEST(PatternMatch, CapturesOfTheRecordedMatch) {
    EXPECT_EQ(skl_test::whole_groups("(a+)(b*)", "aab"), (std::vector<std::string>{"aab", "aa", "b"}));
    EXPECT_EQ(skl_test::whole_groups("(ab)*", "abab"), (std::vector<std::string>{"abab", "ab"}));
    EXPECT_EQ(skl_test::whole_groups("x()y", "xy"), (std::vector<std::string>{"xy", ""}));
    EXPECT_EQ(skl_test::whole_groups("(a)|b", "b"), (std::vector<std::string>{"b", ""}));
    EXPECT_TRUE(skl_test::whole_groups("(a)", "b").empty());
    // A path that reaches the end early must not stop the others from reading on.
    EXPECT_EQ(skl_test::whole_groups("(a*).", "ab"), (std::vector<std::string>{"ab", "a"}));
    // Only the path on which a? takes the first a covers all three bytes.
    EXPECT_EQ(skl_test::whole_groups("a?(..)", "aab"), (std::vector<std::string>{"aab", "ab"}));
}

TEST(PatternMatch, FailedMatchOnlyResizesTheResult) {
    skl::regex pattern("(a)(b)");
    const std::string text = "xy";
    const char* marker = text.data();
    // One entry to begin with, so that the resize to three, for the whole match and two groups,
    // shows both effects: entry 0 keeps its marker and an added one is null.
    skl::match_result result(1, skl::capture{marker, marker});
    EXPECT_FALSE(pattern.match_search(text.data(), text.data() + text.size(), &result, true));
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].begin, marker);
    EXPECT_EQ(result[1].begin, nullptr);
}

// One compiled pattern reused across calls of both kinds answers like a fresh one each time.
TEST(PatternMatch, ReuseGivesTheAnswersOfAFreshPattern) {
    const std::string texts[] = {"abab", "", "xaby", "ba", "aaaaab", "ab\nab", "b"};
    for (const char* source : {"(ab)+", "a*b", "^ab$", "(?<=a)b", "[^a]"}) {
        skl::regex reused(source);
        // The second round runs on what the first left behind in the reused pattern, and search
        // and whole-text calls alternate, so state carried from one kind to the other would show.
        for (int round = 0; round < 2; ++round) {
            for (const std::string& text : texts) {
                EXPECT_EQ(skl_test::search(reused, text), skl_test::search(source, text)) << source << " on " << text;
                EXPECT_EQ(matches_whole(reused, text), matches_whole(source, text)) << source << " on " << text;
            }
        }
    }
}

// Whole-text answers come from the configuration cache without captures and from the threads
// with them; both must hold.
bool matchesBothWays(const std::string& pattern, const std::string& text) {
    const bool cached = matches_whole(pattern, text);
    // whole_groups is empty just when nothing matched, since a match has at least entry 0.
    EXPECT_EQ(skl_test::whole_groups(pattern, text).empty(), !cached) << pattern;
    return cached;
}

TEST(PatternMatch, LongTextsNeedNeitherDeepStackNorQuadraticTime) {
    const std::string as(100000, 'a');
    EXPECT_TRUE(matchesBothWays("[a-z]*", as));
    EXPECT_TRUE(matchesBothWays("(a|b)*", as));
    EXPECT_FALSE(matchesBothWays(kNamePattern, as));
    EXPECT_EQ(skl_test::search("b", as + "b"), (found{100000, "b"}));
    EXPECT_EQ(skl_test::search("a*b", as), std::nullopt);
    // Each start could read on to the b, where $ fails, so attempts run one after the other would
    // take quadratic time.
    EXPECT_EQ(skl_test::search("(a+)+$", as + "b"), std::nullopt);
    EXPECT_EQ(Util::clean_lower(std::string(100000, ' ') + "X"), std::string(100000, '_') + "x");
}

// Patterns whose paths multiply on every byte still end, with the right answer where the
// paths only differ in how far a repeat has gone.
TEST(PatternMatch, CatastrophicShapesStayLinear) {
    // Without merging, (a|a)*b would double its paths at each a, to 2 to the power of 5000 here.
    const std::string as(5000, 'a');
    EXPECT_TRUE(matchesBothWays("(a|a)*b", as + "b"));
    EXPECT_FALSE(matchesBothWays("(a|a)*b", as));
    EXPECT_TRUE(matchesBothWays("(a+)+$", as));
    EXPECT_FALSE(matchesBothWays("(a+)+b", as));
    EXPECT_TRUE(matchesBothWays("(a*)*(a*)*c", as + "c"));
    EXPECT_EQ(skl_test::search("(a|aa)+c", as + "c"), (found{0, as + "c"}));
}

// Nested bounded counts over overlapping atoms make paths that differ in every count; threads
// that meet in one state with the same counts are one, so even 100,000 bytes get their answer.
TEST(PatternMatch, NestedCountsOnLongTextsGetTheirAnswer) {
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    // The sink writes into the local stream, so it has to be removed before that stream goes; the
    // checks in between do not return early.
    gameLog().sinks().push_back(sink);
    const std::string as(100000, 'a');
    EXPECT_EQ(skl_test::search("((a{1,5}){1,5}){1,5}c", std::string(100, 'a') + "c"), (found{0, std::string(100, 'a') + "c"}));
    // Three nested counts of at most 5 take at most 125 bytes, so the leftmost start that reaches
    // the c at 100000 is 99875.
    EXPECT_EQ(skl_test::search("((a{1,5}){1,5}){1,5}c", as + "c"), (found{99875, std::string(125, 'a') + "c"}));
    EXPECT_EQ(skl_test::search("((a{1,5}){1,5}){1,5}c", as), std::nullopt);
    EXPECT_TRUE(matchesBothWays("((a|aa){1,30}){1,30}b", std::string(120, 'a') + "b"));
    // The limit here is 2 * 5 * 5 = 50 bytes, so 50 pass and 51 fail.
    EXPECT_TRUE(matchesBothWays("((a|aa){1,5}){1,5}b", std::string(50, 'a') + "b"));
    EXPECT_FALSE(matchesBothWays("((a|aa){1,5}){1,5}b", std::string(51, 'a') + "b"));
    EXPECT_TRUE(matchesBothWays("((a{1,5}){1,5}){1,5}", std::string(125, 'a')));
    EXPECT_FALSE(matchesBothWays("((a{1,5}){1,5}){1,5}", std::string(126, 'a')));
    gameLog().sinks().pop_back();
    EXPECT_EQ(logged.str(), "");
}

struct ReplaceCase {
    const char* pattern;
    const char* text;
    const char* replacement;
    const char* expected;
    // Why the passes would never end, when they would.
    const char* endless = nullptr;
};

class Replace : public testing::TestWithParam<ReplaceCase> {};

// The log is captured before replacing and compared as a whole, so a case that would never end
// must give exactly one warning and the other cases none.
TEST_P(Replace, RewritesEveryMatch) {
    const ReplaceCase& c = GetParam();
    skl::regex pattern(c.pattern);
    std::string text = c.text;
    LogCapture log;
    skl::regex_replace(text, pattern, c.replacement);
    EXPECT_EQ(text, c.expected) << c.pattern << " in " << c.text;
    if (c.endless)
        EXPECT_EQ(log.text(), fmt::format("warning replacing \"{}\" by \"{}\" would never end: {}; searching on after each "
                                          "replacement\n",
                                          c.pattern, c.replacement, c.endless));
    else
        EXPECT_EQ(log.text(), "");
}

// Both reasons are compared word for word as part of the warning.
const char* const kEmptyMatch = "the pattern matches the empty text";
const char* const kMatchInReplacement = "the replacement holds a match";

// With ab replaced by a, abb becomes ab and then a, while aabbb takes three passes: aabb, aab, aa.
// ^a leaves the second a of each line, because X then stands before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Replace,
    testing::Values(ReplaceCase{"[[:space:]]", "a b c", "_", "a_b_c"},
                    ReplaceCase{"[^_a-z0-9]", "H\xC3\xA9-l l_o9!", "", "ll_o9"},
                    ReplaceCase{"\\-", "a-b--c", "_", "a_b__c"}, ReplaceCase{"q", "abc", "_", "abc"},
                    ReplaceCase{"q", "", "_", ""}, ReplaceCase{"ab", "xabyab", "-", "x-y-"},
                    // Each pass searches the text the last one left, from its start.
                    ReplaceCase{"ab", "abb", "a", "a"}, ReplaceCase{"ab", "aabbb", "a", "aa"},
                    ReplaceCase{"(?<=a)b", "abab", "X", "aXaX"}, ReplaceCase{"^a", "aa\naa", "X", "Xa\nXa"},
                    ReplaceCase{"a+b", "aab", "", ""}, ReplaceCase{"[ab]c", "acbc", "b", "bb"}));

// Where the passes would never end, replacing stops searching what it has just put in.
INSTANTIATE_TEST_SUITE_P(
    Endless, Replace,
    testing::Values(ReplaceCase{"a", "aba", "aa", "aabaa", kMatchInReplacement},
                    ReplaceCase{"ab", "xab", "abab", "xabab", kMatchInReplacement},
                    ReplaceCase{"(?<=x)a", "xaxa", "a", "xaxa", kMatchInReplacement},
                    ReplaceCase{"[[:space:]]", "a b", " _", "a _b", kMatchInReplacement},
                    ReplaceCase{"x*", "abc", "-", "-a-b-c", kEmptyMatch}, ReplaceCase{"", "ab", "-", "-a-b", kEmptyMatch},
                    ReplaceCase{"a*", "baac", "X", "XbXaXaXc", kEmptyMatch},
                    ReplaceCase{"b*", "ab", "", "ab", kEmptyMatch}, ReplaceCase{"x*", "", "-", ""}));

}  // namespace
