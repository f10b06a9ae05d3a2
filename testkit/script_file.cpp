/*
 * Turns script text into a Script, and script lines back into text. Loading has two stages: the
 * text is parsed into a flat list of lines, throwing at the first faulty one, and the list is then
 * grouped by request id and turn into answers. The helpers for ids and payloads report failure as
 * an empty optional, which the line parser, knowing the line number, makes an exception.
 */
#include "testkit/script_file.hpp"

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "torvinet/key_pin.hpp"

namespace testkit {

namespace {

std::optional<std::uint8_t> parseId(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the whole text: "12x" stops early at the x, an empty text or "-1" is an
    // error, and 256 does not fit a byte.
    if (error != std::errc{} || end != text.data() + text.size() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The rest of a line as bytes; blanks may stand between pairs of digits, not inside one.
std::optional<std::vector<std::uint8_t>> parsePayload(std::istream& words) {
    std::vector<std::uint8_t> bytes;
    std::string word;
    while (words >> word) {
        // A digit cannot pair up with the next word, so "00 0" is refused. Past this check word[i
        // + 1] exists.
        if (word.size() % 2 != 0) return std::nullopt;
        for (std::size_t i = 0; i < word.size(); i += 2) {
            const int high = hexValue(word[i]);
            const int low = hexValue(word[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            // For "a7" the digits 10 and 7 make 160 + 7 = 167.
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
    }
    return bytes;
}

[[noreturn]] void fault(std::size_t lineNumber, const std::string& what) {
    throw std::runtime_error("script line " + std::to_string(lineNumber) + ": " + what);
}

ScriptLine parseLine(const std::string& text, std::size_t lineNumber) {
    std::istringstream words(text);
    std::string requestWord;
    std::string replyWord;
    words >> requestWord >> replyWord;
    ScriptLine line;
    // "44:2" splits into turn "2" and request word "44". "9:" leaves an empty turn and ":2" an
    // empty request id, and both are refused.
    if (const auto colon = requestWord.find(':'); colon != std::string::npos) {
        const std::string turnWord = requestWord.substr(colon + 1);
        const auto turn = parseId(turnWord);
        if (!turn || *turn == 0) fault(lineNumber, "turn is not a number from 1 to 255: \"" + turnWord + "\"");
        line.turn = *turn;
        requestWord.resize(colon);
    }
    const auto requestId = parseId(requestWord);
    if (!requestId) fault(lineNumber, "request id is not a number from 0 to 255: \"" + requestWord + "\"");
    const auto replyId = parseId(replyWord);
    if (!replyId) fault(lineNumber, "reply id is not a number from 0 to 255: \"" + replyWord + "\"");
    auto payload = parsePayload(words);
    if (!payload) fault(lineNumber, "payload is not pairs of hex digits");
    line.requestId = *requestId;
    line.reply.id = *replyId;
    line.reply.bytes = std::move(*payload);
    return line;
}

bool skipped(const std::string& text) {
    // Counting \r as a blank lets an empty line with a Windows line end be skipped.
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string::npos || text[first] == '#';
}

}  // namespace

std::vector<ScriptLine> parseScriptLines(std::istream& in) {
    std::vector<ScriptLine> lines;
    std::string text;
    // Skipped lines are counted too, so the number in an error matches the file.
    for (std::size_t lineNumber = 1; std::getline(in, text); ++lineNumber) {
        if (!skipped(text)) lines.push_back(parseLine(text, lineNumber));
    }
    return lines;
}

std::string formatScriptLines(const std::vector<ScriptLine>& lines) {
    std::string text;
    for (const ScriptLine& line : lines) {
        if (!line.note.empty()) text += "# " + line.note + "\n";
        text += std::to_string(line.requestId);
        // Turn 1 is what a line without a turn reads back as.
        if (line.turn != 1) text += ":" + std::to_string(line.turn);
        text += " " + std::to_string(line.reply.id);
        if (!line.reply.bytes.empty()) text += " " + torvinet::to_hex(line.reply.bytes);
        text += "\n";
    }
    return text;
}

Script scriptFromLines(const std::vector<ScriptLine>& lines) {
    // The map sorts by id, then turn, wherever the lines stand in the file. Only the order of
    // turns counts: turns 1 and 3 without a 2 answer the first and second request.
    std::map<std::pair<std::uint8_t, std::uint8_t>, Answer> answers;
    for (const ScriptLine& line : lines) answers[{line.requestId, line.turn}].push_back(line.reply);
    // Queued in turn order, so successive requests of an id take them one by one.
    Script script;
    for (auto& [key, answer] : answers) script.add(key.first, std::move(answer));
    return script;
}

Script loadScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script file " + path);
    return scriptFromLines(parseScriptLines(in));
}

}  // namespace testkit
