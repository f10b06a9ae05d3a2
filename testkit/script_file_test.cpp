/*
 * Checks the script format from text to answers and back, without a server. Literal text goes
 * through the parser, and where answers matter the lines become a Script that is asked by bare
 * request id, which is enough because scripted lines carry no match.
 */
#include "testkit/script_file.hpp"

#include <sstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace testkit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<ScriptLine> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScriptLines(in);
}

// The two replies for 9 stand apart, with 44 between them, yet form one answer of two packets. The
// comments, the blank line and the \r\n ending must leave no trace in the three parsed lines.
TEST(ScriptFile, LinesOfOneRequestMakeItsAnswerInFileOrder) {
    const auto lines = parse(
        "# sign-in\n"
        "\n"
        "9 8 00 05 68656c6c6f\n"
        "   # indented comment\n"
        "44 44\n"
        "9 9 0A\r\n");
    ASSERT_EQ(lines.size(), 3u);
    Script script = scriptFromLines(lines);

    const auto login = script.take(9);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->size(), 2u);
    EXPECT_EQ((*login)[0].id, 8);
    // Digit groups of unequal length join up: 00, 05 and 68656c6c6f make seven bytes.
    EXPECT_THAT((*login)[0].bytes, ElementsAre(0x00, 0x05, 'h', 'e', 'l', 'l', 'o'));
    EXPECT_EQ((*login)[1].id, 9);
    EXPECT_THAT((*login)[1].bytes, ElementsAre(0x0A));

    const auto home = script.take(44);
    ASSERT_TRUE(home);
    ASSERT_EQ(home->size(), 1u);
    EXPECT_THAT(home->front().bytes, IsEmpty());
    EXPECT_FALSE(script.take(7));
}

// The expected text names the line and the field at fault. The three-line case shows that a
// comment line counts towards the number.
TEST(ScriptFile, FaultyLinesAreRefusedWithTheirLineNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"256 9 00", "script line 1: request id"},
        {"9", "script line 1: reply id"},
        {"nine 9", "script line 1: request id"},
        {"9 -1", "script line 1: reply id"},
        {"9 9 0", "script line 1: payload"},
        {"9 9 0g", "script line 1: payload"},
        {"# fine\n9 9 00\n9 9 00 0", "script line 3: payload"},
        {"9:0 9", "script line 1: turn"},
        {"9:x 9", "script line 1: turn"},
        {"9: 9", "script line 1: turn"},
        {":2 9", "script line 1: request id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse(c.text);
            // Reached only when parse did not throw; without it an accepted line would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// Turn 2 stands before turn 1 and has two replies, so sorting and grouping are both at work:
// requests for 44 get 01, then 02 together with reply 45, then 03 for good.
TEST(ScriptFile, TurnsAnswerSuccessiveRequestsAndTheLastStays) {
    Script script = scriptFromLines(parse(
        "44:2 44 02\n"
        "44 44 01\n"
        "44:3 44 03\n"
        "44:2 45 22\n"
        "9 9\n"));
    const auto first = script.take(44);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_THAT(first->front().bytes, ElementsAre(0x01));
    const auto second = script.take(44);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 2u);
    EXPECT_THAT((*second)[0].bytes, ElementsAre(0x02));
    EXPECT_EQ((*second)[1].id, 45);
    for (int later = 0; later < 2; ++later) {
        const auto third = script.take(44);
        ASSERT_TRUE(third);
        EXPECT_THAT(third->front().bytes, ElementsAre(0x03));
    }
    EXPECT_TRUE(script.take(9));
    EXPECT_TRUE(script.take(9));
}

// The four lines cover a note, an empty payload, the highest id 255 and a turn above 1. The note
// is checked in the text alone, since parsing drops it.
TEST(ScriptFile, FormattedLinesReadBackTheSame) {
    std::vector<ScriptLine> lines(4);
    lines[0] = {7, {}, "version"};
    lines[0].reply.id = 7;
    lines[0].reply.bytes = {0x00, 0x03, 0x00, 0x01, 0x00, 0xFF};
    lines[1].requestId = 44;
    lines[1].reply.id = 44;
    lines[2].requestId = 255;
    lines[2].reply.id = 0;
    lines[2].reply.bytes = {0xAB};
    lines[3].requestId = 44;
    lines[3].turn = 2;
    lines[3].reply.id = 45;

    const std::string text = formatScriptLines(lines);
    EXPECT_EQ(text, "# version\n7 7 0003000100ff\n44 44\n255 0 ab\n44:2 45\n");
    const auto read = parse(text);
    ASSERT_EQ(read.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(read[i].requestId, lines[i].requestId);
        EXPECT_EQ(read[i].reply.id, lines[i].reply.id);
        EXPECT_EQ(read[i].reply.bytes, lines[i].reply.bytes);
        EXPECT_EQ(read[i].turn, lines[i].turn);
    }
}

TEST(ScriptFile, AMissingFileIsAnError) {
    EXPECT_THROW(loadScriptFile("/nonexistent/script.txt"), std::runtime_error);
}

}  // namespace
}  // namespace testkit
