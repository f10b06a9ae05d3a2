#pragma once

#include <string>

// Team names, searched for or created: 3 to 12 characters, each a lower-case letter, a digit or
// an underscore. Main thread only (the pattern keeps state while it matches).
bool isTeamName(const std::string& text);
