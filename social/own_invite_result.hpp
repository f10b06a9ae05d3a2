#pragma once

#include "torvinet/packet.hpp"

class CustDialogBox;

// The answer to the user's own challenge invite (27 with the user's own id), on the screens it
// was sent from: an accepted one opens the lineup of its contest, a refusal is explained in the
// dialog. Invites of other users are the session's business and are left alone here.
void showOwnInviteResult(torvinet::packet& packet, CustDialogBox* dialog);
