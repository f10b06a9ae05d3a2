/*
 * Runs a table of valid and damaged byte strings through the decoder and compares the complete
 * result of each.
 */
#include "engine/services/utf8.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachDamagedByte) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // In the truncated case E2 needs three bytes but two remain, so it is replaced alone; 82 then
    // counts as a stray continuation and gives the second replacement. The explicit length of 3
    // keeps the text after the zero byte.
    const Case cases[] = {
        {"ascii", "AB", U"AB"},
        {"two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\x80", U"\u00e9\u20ac\U0001F3C0"},
        {"lone continuation", "\x80" "A", {R, U'A'}},
        {"truncated at the end", "A\xe2\x82", {U'A', R, R}},
        {"overlong", "\xc0\xaf", {R, R}},
        {"surrogate", "\xed\xa0\x80", {R, R, R}},
        {"beyond unicode", "\xf4\x90\x80\x80", {R, R, R, R}},
        {"bad lead", "\xff", {R}},
        {"nul kept", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.what;
}

}  // namespace
}  // namespace engine
