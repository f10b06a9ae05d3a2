#pragma once

#include <cstdint>
#include <string>

#include "client/route_arguments.hpp"
#include "protocol/error_code.hpp"
#include "protocol/wire_records_contest.hpp"
#include "torvinet/packet.hpp"

// A challenge invite (message 27) as the server sends it and the client answers it.
struct Invite {
    ErrorCode code = ERR_SUCCESS;
    std::int32_t inviterId = 0;
    std::string inviterName;
    std::int32_t value = 0;
    std::int32_t period = 0;
    MatchmakeKey key;
};

// Reads a copy, so the packet keeps its read position.
Invite readInvite(const torvinet::packet& packet);
// Message 27 with the invite's fields and the given code.
torvinet::packet inviteAnswer(Invite invite, ErrorCode code);

enum class InviteRoute {
    PASS_ON,  // answers this user's own invitation: the screen that sent it reads it
    DECLINE,  // the screen may not be interrupted, or the invite is for another period
    OFFER,    // shown in the invite dialog
};

InviteRoute routeInvite(const Invite& invite, std::int32_t ownUserId, std::int32_t activePeriod,
                        bool screenAcceptsInvites);

// What the dialog shows for an offered invite, with its buttons' actions: CANCEL declines, and
// PLAY! sends back a copy of the invite as it arrived and opens the lineup screen, once only.
InvitePrompt invitePrompt(const Invite& invite, const torvinet::packet& asArrived);

// The whole procedure for one received invite, against the session's current state.
void handleInvite(const torvinet::packet& asArrived);
