/*
 * Lets a user look for teams by name and ask to join one. init builds the widgets and sends a
 * first, empty search; after that, replies come in through processNetwork, which either fills
 * resultsLayer or settles a team change. A tapped row hands its team to askToJoin, which keeps the
 * id as the name of joinDialog until join reads it back. The spinner put up by addTeamScreenFrame
 * ties requests to replies: a typed search or a join shows it, and either kind of reply hides it.
 */
#include "social/team_search.hpp"

#include <charconv>
#include <climits>
#include <string>
#include <utility>

#include "client/global.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/util_node.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/crest.hpp"
#include "ui/cust_dialog_box.hpp"
#include "client/screen_factory.hpp"
#include "social/team_menu_bar.hpp"
#include "social/team_name.hpp"
#include "social/team_overview.hpp"
#include "social/team_reply_texts.hpp"
#include "social/team_widgets.hpp"

using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavTeamSearch = 18;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
const engine::Vec2 kTopCentre{0.5f, 1};
const engine::Vec2 kRightMiddle{1, 0.5f};

const std::string kHint = "SEARCH TEXT MUST BE AT LEAST 3 CHARACTERS LONG";
const std::string kInvalidSearch = "Invalid search. Enter 3+ characters, no spaces.";
// addRowList places the list by its top edge, so the view covers y from 1502 down to 1502 - 1345 =
// 157.
constexpr float kListTop = 1502;
constexpr float kListHeight = 1345;
constexpr float kRowTextScale = 0.5556f;

}  // namespace

TeamSearch* TeamSearch::create() { return createScreen<TeamSearch>(); }

bool TeamSearch::init() {
    if (!setUp()) return false;
    const float x = visibleSize.width / 2;
    // The spinner starts visible because the opening search below goes through sendSearch, which
    // doesn't show it.
    addTeamScreenFrame(*this, TeamMenuBarPage::SEARCH, true);

    joinDialog = CustDialogBox::create();
    if (joinDialog) {
        // join uses joinDialog without a null check; that holds because it is called from here
        // alone, on a dialog that exists.
        joinDialog->secondCallback = [this] { join(); };
        addChild(joinDialog, INT_MAX);
    }
    resultDialog = CustDialogBox::create();
    if (resultDialog) addChild(resultDialog, INT_MAX);

    messageLabel = addBitmapText(*this, kCaptionFont, kHint, 0.37f, {x, 1630});
    const engine::Vec2 fieldAt{x, 1725};
    searchBox = addNameField(*this, 750, fieldAt, fieldAt, "Enter team name!", *this);
    addSprite(*this, "results_bar_searchresults.png", {x, 1540});
    // Results get a layer of their own so that clearing them with removeAllChildren leaves the
    // search field and the dialogs alone.
    resultsLayer = engine::Layer::create();
    if (resultsLayer) addChild(resultsLayer);

    // Skips doSearch, which would refuse an empty text as too short.
    sendSearch("");
    Analytics::navigate(kNavTeamSearch);
    return true;
}

void TeamSearch::editBoxReturn(engine::EditBox& box) {
    Util::cleanEditBox(&box);
    doSearch();
}

// Cleans the field itself, so it doesn't depend on editBoxReturn having done so. The hint and its
// white colour come back first, which clears the red of an earlier refusal. Old rows go even when
// the new text is refused, so the list can't be taken for its result.
void TeamSearch::doSearch() {
    if (!searchBox) return;
    Util::cleanEditBox(searchBox);
    const std::string text = searchBox->getText();
    if (messageLabel) {
        messageLabel->setString(kHint);
        messageLabel->setColor(engine::kColorWhite);
    }
    if (resultsLayer) resultsLayer->removeAllChildren();
    if (isTeamName(text)) {
        sendSearch(text);
        showSpinner(true);
    } else if (messageLabel) {
        messageLabel->setString(kInvalidSearch);
        messageLabel->setColor(kRed);
    }
    Util::soundNavFwd();
}

void TeamSearch::sendSearch(std::string text) {
    torvinet::packet request;
    // The first argument gives the direction: true writes the request, while false, as in
    // processNetwork, reads a reply.
    Serializer::teamSearchReq(true, request, text);
    Global::send(request);
}

void TeamSearch::processNetwork(torvinet::packet& packet) {
    if (packet.id == ID_TEAM_SEARCH) {
        std::vector<Team> teams;
        Serializer::teamSearchResp(false, packet, teams);
        setResults(teams);
    } else if (packet.id == ID_TEAM_CHANGE) {
        teamChangeReply(packet);
    }
}

// Hides the spinner before the layer check, so the wait ends even without a layer to draw on. Rows
// are replaced, not added to, since the rows of an earlier reply may still be there.
void TeamSearch::setResults(const std::vector<Team>& teams) {
    showSpinner(false);
    if (!resultsLayer) return;
    resultsLayer->removeAllChildren();
    if (teams.empty()) {
        addBitmapText(*resultsLayer, kCaptionFont, "NO MATCHES FOUND", 0.6557f,
                      {visibleSize.width / 2, visibleSize.height / 2});
        return;
    }
    engine::ScrollView* list = addRowList(*resultsLayer, kListHeight, teams.size(), kListTop);
    if (!list) return;
    for (std::size_t i = 0; i < teams.size(); ++i) addTeamRow(*list, teams[i], rowTop(*list, i));
}

void TeamSearch::addTeamRow(engine::Node& list, const Team& team, float top) {
    engine::Sprite* row = addSprite(list, "leaderboard_bar_user.png", {visibleSize.width / 2, top}, kTopCentre);
    if (!row) return;
    const float middle = row->getContentSize().height / 2;
    if (Crest* crest = Crest::create()) {
        crest->setCrest(team.crest);
        crest->setPosition(187, middle);
        row->addChild(crest);
    }
    // Made at size 80 and scaled by 0.5556, the text shows at about 44.
    if (engine::Label* name = addText(*row, team.name, 80, {284, middle - 10}, kLeftMiddle)) name->setScale(kRowTextScale);
    const std::string count = vtos(team.memberCount) + "/" + vtos(kMaxTeamMembers);
    if (engine::Label* members = addText(*row, count, 80, {750, middle - 10}, kRightMiddle)) {
        members->setScale(kRowTextScale);
        members->setColor(engine::kColorGreen);
    }
    // The user's own row ends here, so whatever that row should also show has to be added above.
    if (team.id == Global::me()->team.id) return;
    // Captures a copy of the team: the vector it came from is local to processNetwork and gone by
    // the time of a tap.
    if (engine::Button* joinButton = addButton(*row, "social_joinbutton.png", {866, middle}, [this, team] { askToJoin(team); }))
        joinButton->setName(vtos(team.id));
}

void TeamSearch::askToJoin(const Team& team) {
    if (!joinDialog) return;
    joinDialog->setName(vtos(team.id));
    const Team& own = Global::me()->team;
    // A team id of 0 means the user has no team, so there is none to name as being left.
    if (own.id != 0) {
        joinDialog->setDialogBox("LEAVE TEAM " + own.name, "AND JOIN TEAM " + team.name + "?", "CANCEL", "JOIN",
                                 CustDialogBox::kModeTwoButtons);
    } else {
        joinDialog->setDialogBox("JOIN TEAM " + team.name + "?", "", "CANCEL", "JOIN", CustDialogBox::kModeTwoButtons);
    }
    Util::soundNavFwd();
    joinDialog->setVisibleDialogBox(true);
}

// Takes the id from the dialog's name, which must be a number from end to end: "8" gives 8, while
// an empty name, "8x" or a value too big for 32 bits is logged and nothing is sent.
void TeamSearch::join() {
    const std::string& name = joinDialog->getName();
    std::int32_t teamId = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), teamId);
    if (error != std::errc() || end != name.data() + name.size()) {
        gameLog().error("No team to join in \"{}\"", name);
        return;
    }
    torvinet::packet request;
    Serializer::teamChangeReq(true, request, teamId);
    Global::send(request);
    showSpinner(true);
    joinDialog->setVisibleDialogBox(false);
}

void TeamSearch::teamChangeReply(torvinet::packet& packet) {
    // Starts as a failure, so success has to come from the reply.
    ErrorCode code = ERR_UNKNOWN;
    User user;
    Serializer::teamChangeResp(false, packet, code, user);
    showSpinner(false);
    if (code == ERR_SUCCESS) {
        // Must run before setUser, because the old team's name is still read from Global::me().
        Analytics::team_change(Global::me()->team.name, 0, user.team.name, 0);
        Global::setUser(user);
        Global::replaceScene(TeamOverview::create());
        return;
    }
    // Some codes have no text; for those the spinner goes and no dialog opens.
    if (const auto text = teamChangeRefusalText(code)) showResult(resultDialog, *text);
}

void TeamSearch::showSpinner(bool shown) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(shown);
}
