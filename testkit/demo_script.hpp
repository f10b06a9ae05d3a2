#pragma once

#include <string>
#include <vector>

#include "testkit/script_file.hpp"

namespace testkit {

// The demo's answers: the version, a sign-in (login 9, Google 11, Facebook 12, guest account
// 13), the home data (44), the daily giveaway (45, 46), a pack slot opened at once (102,
// answered by 53), the running tournament (82) and the lineup's cards (24), all written by the
// real Serializer.
std::vector<ScriptLine> demoScriptLines();
// testkit/scripts/demo.txt as it must read: a header, then the lines.
std::string demoScriptText();

// The second run, the same user returning (9 with the stored token, 44 with an exhibition invite,
// 24, 25 answered by the game's start, 34 by the auction's bids and lot changes).
std::vector<ScriptLine> demoReturnScriptLines();
// testkit/scripts/demo_return.txt as it must read.
std::string demoReturnScriptText();

}  // namespace testkit
