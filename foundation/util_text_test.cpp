/*
 * Pins the exact text the formatting helpers produce, mostly at the points where a rule changes:
 * digit counts, signs, rounding ties, bytes outside ASCII and embedded zero bytes. Amount grouping
 * and name cleaning run as parameter tables, so a new case is one more row. One test changes the
 * global locale for the whole process and has to restore it on each way out.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

#include "foundation/util_text.hpp"

namespace {

// One scoped enumeration over a one-byte type and one plain one: both must print as numbers, the
// first not as a character.
enum class Colour : std::uint8_t { Red = 3 };
enum Plain { kSeven = 7 };

TEST(UtilText, VtosWritesNumbersTheWayAStreamDoes) {
    // One-byte integers would come out of a stream as characters, so both signs are checked.
    EXPECT_EQ(Util::vtos(static_cast<unsigned char>(200)), "200");
    EXPECT_EQ(Util::vtos(static_cast<signed char>(-7)), "-7");
    EXPECT_EQ(Util::vtos(static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(Util::vtos(-42), "-42");
    EXPECT_EQ(Util::vtos(true), "1");
    EXPECT_EQ(Util::vtos(4000000000u), "4000000000");
    // The longest integer texts, at 20 characters each, check that the digit buffer is large
    // enough.
    EXPECT_EQ(Util::vtos(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Util::vtos(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(Util::vtos(12.5), "12.5");
    // Floating point still goes through the stream, whose default of six significant digits rounds
    // 1234567 to 1.23457e+06.
    EXPECT_EQ(Util::vtos(1234567.0), "1.23457e+06");
    EXPECT_EQ(Util::vtos(0.1f), "0.1");
    EXPECT_EQ(Util::vtos("ID_HEARTBEAT"), "ID_HEARTBEAT");
    EXPECT_EQ(Util::vtos(Colour::Red), "3");
    // Called without the namespace, which relies on the header's using declaration.
    EXPECT_EQ(vtos(kSeven), "7");
}

TEST(UtilText, VtosIgnoresTheGlobalLocale) {
    // global() returns the locale it replaces, which is how the current one is obtained for
    // restoring later.
    const std::locale saved = std::locale::global(std::locale::classic());
    try {
        // The constructor throws when the machine does not have this locale; the test is then
        // skipped after restoring.
        std::locale::global(std::locale("en_US.UTF-8"));
    } catch (const std::runtime_error&) {
        std::locale::global(saved);
        GTEST_SKIP() << "no grouping locale on this machine";
    }
    // A stream that followed the global locale could write "1,234,567" here.
    EXPECT_EQ(Util::vtos(1234567), "1234567");
    EXPECT_EQ(Util::getFormattedAmtStr(1234567), "1,234,567");
    std::locale::global(saved);
}

// An amount and the exact text expected for it.
struct AmountCase {
    int n;
    const char* text;
};

class FormattedAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(FormattedAmounts, GroupOnlyTheLastSixDigits) { EXPECT_EQ(Util::getFormattedAmtStr(GetParam().n), GetParam().text); }

// The rows stand on both sides of 1000 and 1000000, where a comma is added. The ten-digit rows
// show that digits above the last six stay together, and the negative rows that no comma is added.
INSTANTIATE_TEST_SUITE_P(Amounts, FormattedAmounts,
                         testing::Values(AmountCase{0, "0"}, AmountCase{999, "999"}, AmountCase{1000, "1,000"},
                                         AmountCase{12345, "12,345"}, AmountCase{999999, "999,999"},
                                         AmountCase{1000000, "1,000,000"}, AmountCase{1234567890, "1234,567,890"},
                                         AmountCase{2147483647, "2147,483,647"}, AmountCase{-5000, "-5000"},
                                         AmountCase{std::numeric_limits<int>::min(), "-2147483648"}));

TEST(UtilText, AmountAndDecimalTexts) {
    EXPECT_EQ(Util::getAmountStr(250), "$250");
    // The sign comes from the number, so it lands after the dollar sign.
    EXPECT_EQ(Util::getAmountStr(-3), "$-3");
    EXPECT_EQ(Util::getFloatWPrecision(3.14159f, 2), "3.14");
    // 2.5 is exactly representable and lies halfway between 2 and 3; the tie goes to the even
    // digit. The same holds for -1.25 below, which gives -1.2.
    EXPECT_EQ(Util::getFloatWPrecision(2.5f, 0), "2");
    EXPECT_EQ(Util::getFloatWPrecision(1.0f, 3), "1.000");
    EXPECT_EQ(Util::getPointsStr(0.0f), "0.0 FP");
    EXPECT_EQ(Util::getPointsStr(12.3f), "12.3 FP");
    EXPECT_EQ(Util::getPointsStr(-1.25f), "-1.2 FP");
    EXPECT_EQ(Util::getBoostStr(2.0f), "2.0x");
    // 1.56 is no tie, so it rounds up to the nearer tenth.
    EXPECT_EQ(Util::getBoostStr(1.56f), "1.6x");
}

TEST(UtilText, CaseChangesTouchOnlyAsciiLetters) {
    EXPECT_EQ(Util::toupper("abc-XYZ 09_"), "ABC-XYZ 09_");
    EXPECT_EQ(Util::tolower("ABC-xyz 09_"), "abc-xyz 09_");
    // Two accented letters in UTF-8, then two bytes that are not valid text. None of these bytes
    // lies in the ASCII letter ranges, whether char is signed or not, so all must pass through.
    const std::string utf8 = "Jos\xC3\xA9 \xC3\x89\xFF\x80";
    EXPECT_EQ(Util::toupper(utf8), "JOS\xC3\xA9 \xC3\x89\xFF\x80");
    EXPECT_EQ(Util::tolower(utf8), "jos\xC3\xA9 \xC3\x89\xFF\x80");
    // The explicit length keeps the zero byte and the letter after it in the string, so a
    // conversion that stopped at the zero byte would fail.
    EXPECT_EQ(Util::toupper(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(UtilText, LotDisplayName) {
    EXPECT_EQ(Util::getLotDisplayName("ann", "lee"), "A. LEE");
    // Punctuation in the last name stays; only the letters change.
    EXPECT_EQ(Util::getLotDisplayName("De'Andre", "o'neal-smith"), "D. O'NEAL-SMITH");
    EXPECT_EQ(Util::getLotDisplayName("", "lee"), "LEE");
    EXPECT_EQ(Util::getLotDisplayName("\xC3\x89mile", "roy"), "\xC3. ROY");
}

// The text is a std::string and not a character pointer so that a row can hold a zero byte.
struct CleanCase {
    std::string text;
    std::string cleaned;
};

class CleanLower : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanLower, MakesAnIdentifier) { EXPECT_EQ(Util::clean_lower(GetParam().text), GetParam().cleaned); }

// Leading spaces are kept as "_" while trailing ones vanish, as the first row shows. Text made
// only of white space ends up empty. Accented letters are dropped byte by byte, not turned into a
// plain letter, and an inner tab or line break counts as a space.
INSTANTIATE_TEST_SUITE_P(Names, CleanLower,
                         testing::Values(CleanCase{"  Big-Team 2 ", "__big_team_2"}, CleanCase{"O'Neil Jr.", "oneil_jr"},
                                         CleanCase{" \t\n\v\f\r", ""}, CleanCase{"", ""},
                                         CleanCase{"Jos\xC3\xA9 Nikoli\xC4\x87", "jos_nikoli"},
                                         CleanCase{"a\tb\nc", "a_b_c"}, CleanCase{"already_clean9", "already_clean9"},
                                         CleanCase{std::string("a\0b", 3), "ab"}));

}  // namespace
