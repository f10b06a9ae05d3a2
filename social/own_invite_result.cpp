/*
 * Decodes the reply to a matchmaking invite and, if it carries the user's own id, opens the lineup
 * with the received key or shows the refusal that fits the code.
 */
#include "social/own_invite_result.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "client/global.hpp"
#include "protocol/error_code.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "ui/cust_dialog_box.hpp"

namespace {

struct Refusal {
    ErrorCode code;
    const char* line1;
    const char* line2;
};

constexpr std::array<Refusal, 3> kRefusals{{
    {ERR_UNAVAILABLE, "USER IS NOT ONLINE", "TRY AGAIN LATER"},
    {ERR_NOT_FOUND, "NO EVENTS TODAY", "TRY AGAIN LATER"},
    {ERR_DENIED, "INVITE NOT ACCEPTED", "USER MAY BE IN A GAME"},
}};

}  // namespace

void showOwnInviteResult(torvinet::packet& packet, CustDialogBox* dialog) {
    ErrorCode code = ERR_UNKNOWN;
    std::int32_t userId = 0;
    std::string userName;
    std::int32_t value = 0;
    std::int32_t period = 0;
    MatchmakeKey key;
    Serializer::matchmakeInvite(false, packet, code, userId, userName, value, period, key);
    // Checked only after decoding, since the id comes out of the same call as the code and the
    // key.
    if (userId != Global::me()->id) return;
    if (code == ERR_SUCCESS) {
        Global::routes.lineup.open(key);
        return;
    }
    for (const Refusal& refusal : kRefusals) {
        // A code that is not in the table, such as ERR_UNKNOWN, runs through the loop and shows
        // nothing.
        if (refusal.code != code) continue;
        if (!dialog) return;
        dialog->setDialogBox(refusal.line1, refusal.line2, "OK", "", CustDialogBox::kModeOneButton);
        dialog->setVisibleDialogBox(true);
        return;
    }
}
