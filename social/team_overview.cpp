/*
 * Handles the messages and dialogs of the user's own team screen. Opening it asks for the team's
 * details, and processNetwork passes each known reply to its handler by packet id. The last
 * details stay in teamDetails, from which both a new reply and a member's status change redraw the
 * screen through refreshTeamDetails. A successful kick or leave replaces the scene, while a
 * refusal that has a text shows it in the result dialog.
 */
#include "social/team_overview.hpp"

#include <climits>
#include <string>
#include <utility>

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "foundation/analytics.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "protocol/serializer_messages_economy.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/cust_dialog_box.hpp"
#include "client/screen_factory.hpp"
#include "social/own_invite_result.hpp"
#include "social/team_menu_bar.hpp"
#include "social/team_reply_texts.hpp"
#include "social/team_search.hpp"
#include "social/team_widgets.hpp"
#include "ui/screen_touches.hpp"

namespace {

constexpr NavScreen kNavTeamOverview = 16;

// INT_MAX keeps the dialog in front of the screen's other children. Null if it could not be made.
CustDialogBox* addDialog(engine::Node& screen) {
    CustDialogBox* dialog = CustDialogBox::create();
    if (dialog) screen.addChild(dialog, INT_MAX);
    return dialog;
}

}  // namespace

TeamOverview* TeamOverview::create() { return createScreen<TeamOverview>(); }

bool TeamOverview::init() {
    if (!setUp()) return false;
    TeamWidgets::addTeamScreenFrame(*this, TeamMenuBarPage::TEAM, true);
    addDialogs();

    // The condition is constantly true, so touches stop at this screen for as long as it exists.
    ui::swallowTouchesWhile(*this, [] { return true; });

    // The callback captures this, so deinit must remove it under the same key, or a later status
    // change would call into a screen that is gone.
    Global::notifMgr.setMemberStatusCallback(
        this, [this](std::int32_t userId, bool online) { memberStatusChanged(userId, online); });
    torvinet::packet request;
    Serializer::teamDetailsReq(true, request);
    Global::send(request);
    Analytics::navigate(kNavTeamOverview);
    return true;
}

void TeamOverview::addDialogs() {
    leaveDialog = addDialog(*this);
    if (leaveDialog) {
        leaveDialog->setDialogBox("YOU ARE ABOUT TO LEAVE THIS TEAM", "ARE YOU SURE?", "CANCEL", "LEAVE",
                                  CustDialogBox::kModeTwoButtons);
        leaveDialog->secondCallback = [this] { sendLeave(); };
    }
    // Level 1 lies above the header, which is added at 0, and below the dialogs at INT_MAX.
    contentLayer = engine::Layer::create();
    if (contentLayer) addChild(contentLayer, 1);
    inviteDialog = addDialog(*this);
    resultDialog = addDialog(*this);
}

// Leaving is sent as a change to team 0. The local user keeps the old team until teamChangeReply
// sees success.
void TeamOverview::sendLeave() {
    std::int32_t noTeam = 0;
    torvinet::packet request;
    Serializer::teamChangeReq(true, request, noTeam);
    Global::send(request);
}

void TeamOverview::deinit() { Global::notifMgr.forget(this); }

// The redraw builds the rows anew with their assist buttons hidden, so it also sends another
// request for the members waiting for an assist.
void TeamOverview::memberStatusChanged(std::int32_t userId, bool online) {
    for (LineEntry& entry : teamDetails)
        if (entry.userId == userId) entry.online = online ? 1 : 0;
    refreshTeamDetails();
}

void TeamOverview::processNetwork(torvinet::packet& packet) {
    switch (packet.id) {
        case ID_LINE_ENTRIES: return teamDetailsReply(packet);
        case ID_ASSIST_TRAINING_ASK: return assistAskReply(packet);
        case ID_ASSIST_TRAINING_OUTSTANDING: return assistOutstandingReply(packet);
        case ID_KICK_TEAMMATE: return kickReply(packet);
        case ID_TEAM_CHANGE: return teamChangeReply(packet);
        case ID_MATCHMAKE_INVITE: return inviteReply(packet);
        // The screen accepts global messages too, so ids it has no handler for are dropped here.
        default: return;
    }
}

void TeamOverview::teamDetailsReply(torvinet::packet& packet) {
    std::vector<LineEntry> entries;
    Serializer::lineEntriesResp(false, packet, entries);
    teamDetails = std::move(entries);
    refreshTeamDetails();
}

void TeamOverview::assistAskReply(torvinet::packet& packet) {
    // Starts as an error, so that only a code read from the packet can count as success.
    ErrorCode code = ERR_UNKNOWN;
    std::int32_t userId = 0;
    Serializer::assistTrainingAskResp(false, packet, code, userId);
    if (code == ERR_SUCCESS) showAssistButtons({userId});
}

void TeamOverview::assistOutstandingReply(torvinet::packet& packet) {
    IdSet asking;
    std::int64_t secondsToNextAsk = 0;
    std::string lastHelper;
    // The wait and the helper's name are read because the packet carries them; the ids alone are
    // used here.
    Serializer::assistTrainingOutstandingResp(false, packet, asking, secondsToNextAsk, lastHelper);
    showAssistButtons({asking.begin(), asking.end()});
}

void TeamOverview::kickReply(torvinet::packet& packet) {
    ErrorCode code = ERR_UNKNOWN;
    Serializer::kickTeammateResp(false, packet, code);
    if (code == ERR_SUCCESS) {
        // A new screen asks for the details again, which brings a list without the kicked member.
        Global::replaceScene(TeamOverview::create());
    } else if (const auto text = kickRefusalText(code)) {
        TeamWidgets::showResult(resultDialog, *text);
    }
    // Done after any reply, so a refusal without a text also ends the wait and gives the button
    // back.
    showSpinner(false);
    if (kickButton) kickButton->setEnabled(true);
}

void TeamOverview::teamChangeReply(torvinet::packet& packet) {
    ErrorCode code = ERR_UNKNOWN;
    User user;
    Serializer::teamChangeResp(false, packet, code, user);
    if (code == ERR_SUCCESS) {
        // Must come before setUser, which replaces the user whose old team name is reported here.
        Analytics::team_change(Global::me()->team.name, teamTrophies, user.team.name, 0);
        Global::setUser(user);
        Global::replaceScene(TeamSearch::create());
    } else if (const auto text = teamChangeRefusalText(code)) {
        TeamWidgets::showResult(resultDialog, *text);
    }
}

void TeamOverview::inviteReply(torvinet::packet& packet) { showOwnInviteResult(packet, inviteDialog); }

void TeamOverview::showSpinner(bool shown) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(shown);
}
