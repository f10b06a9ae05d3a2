/*
 * Turns a refusal code into the two lines of a dialog by searching a fixed table for each kind of
 * request. The tables stay apart because one code can mean different things: ERR_DENIED is a
 * captain who can't be kicked in one and a full team in the other.
 */
#include "social/team_reply_texts.hpp"

#include <algorithm>
#include <span>

namespace {

struct CodeText {
    ErrorCode code;
    ReplyText text;
};

constexpr CodeText kKickRefusals[] = {
    {ERR_INVALID, {"ERROR OCCURRED.", "PLEASE TRY AGAIN LATER."}},
    {ERR_NOT_FOUND, {"ERROR OCCURRED.", "PLEASE TRY AGAIN LATER."}},
    {ERR_INSUFFICIENT, {"YOU ARE NOT A CAPTIAN", "YOU CAN'T KICK TEAMMATES"}},
    {ERR_DENIED, {"THIS USER IS A CAPTAIN", "CAPTAINS CAN'T BE KICKED"}},
};

constexpr CodeText kTeamChangeRefusals[] = {
    {ERR_DENIED, {"Sorry, team is full. Please try", "joining a different team."}},
    {ERR_ALREADY, {"Oops, you can't join this team.", "Please try again later."}},
};

// Gives nullopt for a code the table lacks, success included.
std::optional<ReplyText> textOf(std::span<const CodeText> table, ErrorCode code) {
    const auto found = std::find_if(table.begin(), table.end(), [code](const CodeText& c) { return c.code == code; });
    if (found == table.end()) return std::nullopt;
    return found->text;
}

}  // namespace

std::optional<ReplyText> kickRefusalText(ErrorCode code) { return textOf(kKickRefusals, code); }
std::optional<ReplyText> teamChangeRefusalText(ErrorCode code) { return textOf(kTeamChangeRefusals, code); }
