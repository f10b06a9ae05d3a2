/*
 * Turns one received challenge invite into a denial, a dialog or no action. handleInvite decodes
 * the packet, asks routeInvite to choose from the inviter, the period and the screen's consent,
 * and passes an offered invite through invitePrompt to the installed dialog hook. The button
 * actions run after handleInvite has returned, so their closures own copies of what they need and
 * touch the session only through Global.
 */
#include "client/dispatch_invite.hpp"

#include <memory>

#include "client/global.hpp"
#include "client/networked_layer.hpp"
#include "foundation/log.hpp"
#include "protocol/serializer_messages_account.hpp"

namespace {

// Reading and writing share this one field list, so the two directions cannot drift apart. The
// invite is a mutable reference because reading fills it.
void serialize(bool write, torvinet::packet& packet, Invite& invite) {
    Serializer::matchmakeInvite(write, packet, invite.code, invite.inviterId, invite.inviterName, invite.value,
                                invite.period, invite.key);
}

InvitePrompt challengePrompt(const Invite& invite, const torvinet::packet& asArrived) {
    InvitePrompt prompt{true, invite.inviterName + " HAS CHALLENGED YOU", "ACCEPT INVITE?", "CANCEL", "PLAY!", 2, {}, {}};
    prompt.onLeft = [invite] { Global::send(inviteAnswer(invite, ERR_DENIED)); };
    // Sending encrypts the packet it is given, so every tap would need a fresh copy; a
    // second tap must not accept twice anyway.
    auto accepted = std::make_shared<bool>(false);
    prompt.onRight = [asArrived, key = invite.key, accepted] {
        if (*accepted) return;
        *accepted = true;
        Global::send(asArrived);
        Global::routes.lineup.open(key);
    };
    return prompt;
}

}  // namespace

Invite readInvite(const torvinet::packet& packet) {
    torvinet::packet copy = packet;
    Invite invite;
    serialize(false, copy, invite);
    return invite;
}

torvinet::packet inviteAnswer(Invite invite, ErrorCode code) {
    invite.code = code;
    torvinet::packet answer;
    serialize(true, answer, invite);
    return answer;
}

InviteRoute routeInvite(const Invite& invite, std::int32_t ownUserId, std::int32_t activePeriod,
                        bool screenAcceptsInvites) {
    // Must come first: with own id 1, an invite from id 1 passes on even when the screen refuses
    // or the period differs. Otherwise the client would deny the answer to its own invitation.
    if (invite.inviterId == ownUserId) return InviteRoute::PASS_ON;
    if (!screenAcceptsInvites || invite.period != activePeriod) return InviteRoute::DECLINE;
    return InviteRoute::OFFER;
}

InvitePrompt invitePrompt(const Invite& invite, const torvinet::packet& asArrived) {
    switch (invite.code) {
        case ERR_DENIED:
            return {true, invite.inviterName + " CANCELED THE INVITE", "", "OK", "", 1, {}, {}};
        case ERR_SUCCESS:
            return challengePrompt(invite, asArrived);
        default:
            // Another code yields a prompt with show false. It still goes to the dialog hook,
            // which then displays nothing.
            return {};
    }
}

void handleInvite(const torvinet::packet& asArrived) {
    const Invite invite = readInvite(asArrived);
    NetworkedLayer* screen = Global::getNetworkedLayer();
    // With no screen there is nobody to ask, so the invite is declined.
    const bool accepts = screen && screen->acceptGlobalMessages();
    switch (routeInvite(invite, Global::me()->id, Global::activePeriod, accepts)) {
        case InviteRoute::PASS_ON:
            return;
        case InviteRoute::DECLINE:
            Global::send(inviteAnswer(invite, ERR_DENIED));
            return;
        case InviteRoute::OFFER:
            break;
    }
    if (!Global::routes.inviteDialog) {
        gameLog().error("No invite dialog to offer {}'s challenge", invite.inviterName);
        return;
    }
    // The screen cannot be null here: OFFER needs accepts to be true, and that needs a screen.
    Global::routes.inviteDialog(*screen, invitePrompt(invite, asArrived));
}
