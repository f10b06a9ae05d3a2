#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/regex.hpp"
#include "foundation/regex_reference_test_support.hpp"
#include "foundation/regex_test_support.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "foundation/util_text.hpp"

namespace {

constexpr int kRounds = 100000;

// Mostly name bytes, with the ones that must be refused mixed in: capitals, "-", white space,
// a line feed next to the anchors, and UTF-8 lead and continuation bytes.
std::string randomText(std::mt19937& random) {
    static const std::string_view alphabet = "abcdefxyz0123789_____AZ- \t\n.'\xC3\xA9\x80\xFF";
    std::uniform_int_distribution<int> length(0, 15);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

bool isNameByte(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isValidName(const std::string& text) {
    if (text.size() < 3 || text.size() > 12) return false;
    for (char c : text)
        if (!isNameByte(c)) return false;
    return true;
}

std::string cleanByHand(const std::string& text) {
    std::string lower;
    for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const auto isSpace = [](char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; };
    while (!lower.empty() && isSpace(lower.back())) lower.pop_back();
    std::string out;
    for (char c : lower) {
        if (isSpace(c) || c == '-')
            out += '_';
        else if (isNameByte(c))
            out += c;
    }
    return out;
}

TEST(PatternProperty, NamePatternAgreesWithAHandWrittenCheck) {
    std::mt19937 random(20240611);
    skl::regex name("^[_a-z0-9]{3,12}$");
    int accepted = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::string text = randomText(random);
        const bool expected = isValidName(text);
        ASSERT_EQ(skl_test::matches_whole(name, text), expected) << "text \"" << text << "\"";
        accepted += expected;
    }
    // Both answers must be well represented for the agreement to mean anything.
    EXPECT_GT(accepted, kRounds / 100);
    EXPECT_LT(accepted, kRounds - kRounds / 100);
}

TEST(PatternProperty, CleanLowerAgreesWithADirectByteLoop) {
    std::mt19937 random(7);
    for (int i = 0; i < kRounds; ++i) {
        const std::string text = randomText(random);
        ASSERT_EQ(Util::clean_lower(text), cleanByHand(text)) << "text \"" << text << "\"";
    }
}

// Random patterns over a and b; with anchors they may also hold the zero-width tests.
std::string randomPattern(std::mt19937& random, int depth, bool anchors) {
    static const char* const atoms[] = {"a", "b", ".", "[ab]", "[^a]", "$", "\\b", "\\B", "^"};
    static const char* const quantifiers[] = {"", "", "*", "+", "?", "{0,2}", "{1,3}", "{2}"};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::string pattern;
    const int factors = 1 + pick(3);
    for (int i = 0; i < factors; ++i) {
        if (depth > 0 && pick(4) == 0)
            pattern += (pick(2) ? "(" : "(?:") + randomPattern(random, depth - 1, anchors) + ")";
        else
            pattern += atoms[pick(anchors ? 9 : 5)];
        pattern += quantifiers[pick(8)];
    }
    if (depth > 0 && pick(3) == 0) pattern += "|" + randomPattern(random, depth - 1, anchors);
    return pattern;
}

std::string randomText(std::mt19937& random, const char* alphabet, int longest) {
    std::string text(std::uniform_int_distribution<int>(0, longest)(random), ' ');
    const std::size_t size = std::string_view(alphabet).size();
    for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, size - 1)(random)];
    return text;
}

using Offsets = std::vector<std::pair<long, long>>;

Offsets offsetsOf(const skl::match_result& result, const std::string& text) {
    Offsets offsets;
    for (const skl::capture& c : result)
        offsets.emplace_back(c.begin ? c.begin - text.data() : -1, c.end ? c.end - text.data() : -1);
    return offsets;
}

// The search as one attempt per start, in order, each stopping at its first match: the first
// end at which a whole-text test of start to end succeeds. Without anchors or look-around an
// attempt behaves the same whether the text ends where the match ends or goes on.
std::optional<Offsets> searchByAttempts(skl::regex& pattern, const std::string& text) {
    skl::match_result result;
    for (std::size_t start = 0; start < text.size(); ++start)
        for (std::size_t end = start; end <= text.size(); ++end)
            if (pattern.match_search(text.data() + start, text.data() + end, &result, false))
                return offsetsOf(result, text);
    return std::nullopt;
}

TEST(PatternProperty, SearchAgreesWithOneAttemptPerStart) {
    std::mt19937 random(1234);
    for (int i = 0; i < 3000; ++i) {
        const std::string source = randomPattern(random, 2, false);
        skl::regex pattern(source);
        for (int t = 0; t < 6; ++t) {
            const std::string text = randomText(random, "ab", 9);
            skl::match_result result;
            std::optional<Offsets> searched;
            if (pattern.match_search(text.data(), text.data() + text.size(), &result, true))
                searched = offsetsOf(result, text);
            ASSERT_EQ(searched, searchByAttempts(pattern, text)) << "pattern " << source << " text " << text;
        }
    }
}

// Answers that need no captures come from the cached configurations; they must be those of
// the threads.
TEST(PatternProperty, CachedWholeTextAnswersAgreeWithTheThreads) {
    std::mt19937 random(99);
    for (int i = 0; i < 3000; ++i) {
        const std::string source = randomPattern(random, 2, true);
        skl::regex cached(source);
        skl::regex threads(source);
        skl::match_result result;
        for (int t = 0; t < 12; ++t) {
            const std::string text = randomText(random, "ab \n", 9);
            const char* begin = text.data();
            const char* end = begin + text.size();
            ASSERT_EQ(cached.match_search(begin, end, nullptr, false), threads.match_search(begin, end, &result, false))
                << "pattern " << source << " text \"" << text << "\"";
        }
    }
}

// Random patterns of nested counts, alternations, classes and groups, with now and then an
// anchor, a word test or a look-around; over a and b so that texts of a few bytes match often.
std::string nestedPattern(std::mt19937& random, int depth) {
    static const char* const atoms[] = {"a", "b", ".", "[ab]", "[^a]", "[[:alpha:]]", "\\w", "^", "$", "\\b", "\\B"};
    static const char* const counts[] = {"", "", "", "*", "+", "?", "{0,2}", "{1,3}", "{2}", "{1,}", "{,2}"};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::string pattern;
    const int factors = 1 + pick(2);
    for (int i = 0; i < factors; ++i) {
        if (depth > 0 && pick(3) == 0) {
            static const char* const opens[] = {"(", "(", "(?:", "(?=", "(?<="};
            pattern += opens[pick(pick(6) == 0 ? 5 : 3)] + nestedPattern(random, depth - 1) + ")";
        } else {
            pattern += atoms[pick(pick(5) == 0 ? 11 : 7)];
        }
        pattern += counts[pick(11)];
    }
    if (depth > 0 && pick(4) == 0) pattern += "|" + nestedPattern(random, depth - 1);
    return pattern;
}

// PATTERN_PROPERTY_ROUNDS sets the count of random patterns; sanitizer builds, many times
// slower, default to a tenth of it.
int propertyRounds() {
    if (const char* rounds = std::getenv("PATTERN_PROPERTY_ROUNDS")) return std::max(1, std::atoi(rounds));
#if defined(__SANITIZE_ADDRESS__)
    return kRounds / 10;
#else
    return kRounds;
#endif
}

TEST(PatternProperty, MatchesAgreeWithTheUnmergedThreadList) {
    std::mt19937 random(2026);
    LogCapture log;
    const int rounds = propertyRounds();
    int found = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::string source = nestedPattern(random, 3);
        skl::regex pattern(source);
        skl_test::reference_matcher reference(pattern);
        for (int t = 0; t < 2; ++t) {
            const std::string text = randomText(random, t ? "ab \n" : "ab", 6);
            const char* begin = text.data();
            const char* end = begin + text.size();
            for (const bool search : {true, false}) {
                const auto expected = search ? reference.search(begin, begin, end) : reference.whole(begin, end);
                skl::match_result result;
                std::optional<Offsets> matched;
                if (pattern.match_search(begin, end, &result, search)) matched = offsetsOf(result, text);
                ASSERT_EQ(matched, expected ? std::optional<Offsets>(offsetsOf(*expected, text)) : std::nullopt)
                    << (search ? "search" : "whole") << " pattern " << source << " text \"" << text << "\"";
                ASSERT_EQ(pattern.match_search(begin, end, nullptr, search), expected.has_value())
                    << (search ? "search" : "whole") << " without captures, pattern " << source << " text \"" << text << "\"";
                found += expected.has_value();
            }
        }
    }
    // Both answers must be common for the agreement to mean anything.
    EXPECT_GT(found, rounds / 2);
    EXPECT_LT(found, rounds * 3);
    EXPECT_EQ(log.text(), "");
}

// The passes as first defined, each searching the text the last one left from its start, with
// the unmerged threads; where they would never end, the search goes on after each replacement.
std::string replaceByReference(skl::regex& pattern, std::string text, const std::string& replacement) {
    skl_test::reference_matcher reference(pattern);
    bool searchingOn = false;
    std::size_t from = 0;
    std::optional<std::size_t> lastAt;
    std::set<std::string> left;
    while (!searchingOn || from < text.size()) {
        const char* begin = text.data();
        const auto match = reference.search(begin, searchingOn ? begin + from : begin, begin + text.size());
        if (!match || (*match)[0].begin >= begin + text.size()) break;
        const auto at = static_cast<std::size_t>((*match)[0].begin - begin);
        const std::size_t length = (*match)[0].end > (*match)[0].begin ? static_cast<std::size_t>((*match)[0].end - (*match)[0].begin) : 0;
        if (!searchingOn && (length == 0 || (lastAt && at >= *lastAt && at + length <= *lastAt + replacement.size()))) {
            searchingOn = true;
            if (length > 0) {
                from = *lastAt + replacement.size();
                continue;
            }
        }
        const std::size_t before = text.size();
        text.replace(at, length, replacement);
        if (!searchingOn && text.size() >= before && !left.insert(text).second) searchingOn = true;
        lastAt = at;
        from = at + replacement.size() + (length == 0 ? 1 : 0);
    }
    return text;
}

TEST(PatternProperty, ReplaceAgreesWithTheReferencePasses) {
    std::mt19937 random(5);
    const char* const replacements[] = {"", "_", "<>", "a", "ba"};
    for (int i = 0; i < 3000; ++i) {
        const std::string source = nestedPattern(random, 2);
        skl::regex pattern(source);
        for (int t = 0; t < 4; ++t) {
            const std::string text = randomText(random, "ab \n", 7);
            const std::string replacement = replacements[std::uniform_int_distribution<int>(0, 4)(random)];
            std::string replaced = text;
            skl::regex_replace(replaced, pattern, replacement);
            ASSERT_EQ(replaced, replaceByReference(pattern, text, replacement))
                << "pattern " << source << " text \"" << text << "\" by \"" << replacement << "\"";
        }
    }
}

// The game's one-byte patterns, replaced in one go, against the passes.
TEST(PatternProperty, OneByteReplacementsAgreeWithTheReferencePasses) {
    std::mt19937 random(11);
    const char* const patterns[] = {"[[:space:]]", "\\-", "[^_a-z0-9]", "a", "[ab]", ".", "(?:a)"};
    const char* const replacements[] = {"", "_", "<>", "x y"};
    for (int i = 0; i < 3000; ++i) {
        skl::regex pattern(patterns[i % 7]);
        const std::string text = randomText(random, "ab -_\n\t.\xC3\xA9", 12);
        const std::string replacement = replacements[(i / 7) % 4];
        std::string replaced = text;
        skl::regex_replace(replaced, pattern, replacement);
        ASSERT_EQ(replaced, replaceByReference(pattern, text, replacement)) << patterns[i % 7] << " in \"" << text << "\"";
    }
}

}  // namespace
