#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "testkit/script.hpp"
#include "torvinet/packet.hpp"

// The script file of vantry-testserver, one reply packet per line:
//
//     REQUEST_ID[:TURN] REPLY_ID [PAYLOAD_HEX]
//
// Ids are decimal, 0 to 255. The payload is pairs of hex digits, spaces allowed anywhere
// between the pairs; no digits at all send an empty payload. All lines of one request id and
// turn make that request's answer, sent in file order. The first request of the id gets turn 1
// (a line without a turn), the next turn 2 and so on; the last turn answers every later
// request. Lines starting with
// '#' (after any blanks) and blank lines are skipped. For example, answering the version
// request (7) with version 3.1.0:
//
//     # version
//     7 7 0003 0001 0000
namespace testkit {

struct ScriptLine {
    std::uint8_t requestId = 0;
    torvinet::packet reply;
    // Written as a comment line above the line; not read back.
    std::string note;
    // Which request of the id this reply answers, from 1; the last turn answers all later ones.
    std::uint8_t turn = 1;
};

// Raises std::runtime_error naming the line number and the fault.
std::vector<ScriptLine> parseScriptLines(std::istream& in);
std::string formatScriptLines(const std::vector<ScriptLine>& lines);
Script scriptFromLines(const std::vector<ScriptLine>& lines);
// Raises std::runtime_error when the file cannot be read or does not parse.
Script loadScriptFile(const std::string& path);

}  // namespace testkit
