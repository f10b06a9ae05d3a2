/*
 * Checks a text against the team name pattern, which is built once, at the first call.
 */
#include "social/team_name.hpp"

#include "foundation/regex.hpp"

bool isTeamName(const std::string& text) {
    static skl::regex kNameRegex("^[_a-z0-9]{3,12}$");
    return kNameRegex.match_search(text.data(), text.data() + text.size(), nullptr, false);
}
