#pragma once

#include <string>
#include <vector>

#include "testkit/script_file.hpp"

namespace testkit {

// The demo's answers: the version, a sign-in (login 9, Google 11, Facebook 12, guest account
// 13), the home data (44), the daily giveaway (45, 46), the running tournament (82) and the
// lineup's cards (24), all written by the real Serializer.
std::vector<ScriptLine> demoScriptLines();
// testkit/scripts/demo.txt as it must read: a header, then the lines.
std::string demoScriptText();

}  // namespace testkit
