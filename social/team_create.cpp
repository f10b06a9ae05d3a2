/*
 * Lets the user name a team and pick its crest, sends both to the server and acts on the reply.
 * The text box delivers the name to teamName, and createTeam checks it and sends it with the
 * crest's number. While the request runs, formNode is hidden and the spinner shown; processNetwork
 * reverses that. It then either moves on to the team overview or shows the reason for the failure
 * in messageLabel.
 */
#include "social/team_create.hpp"

#include <string>

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_social.hpp"
#include "ui/crest.hpp"
#include "client/screen_factory.hpp"
#include "social/team_menu_bar.hpp"
#include "social/team_name.hpp"
#include "social/team_overview.hpp"
#include "social/team_widgets.hpp"

using namespace TeamWidgets;

namespace {

constexpr NavScreen kNavTeamCreate = 17;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};

const std::string kHint = "Team names must be alphanumeric, no spaces";
const std::string kInvalidName = "Team name must be at least 3 alphanumeric characters";
const std::string kServerError = "Sorry. We encountered an error. Please try again.";
const std::string kNameTaken = "UNABLE TO CREATE TEAM. Team name already in use.";
constexpr float kCrestY = 800;
constexpr float kArrowOffset = 150;
constexpr float kArrowScale = 1.5f;
constexpr float kCreateY = 525;
constexpr float kFieldY = 1300;

}  // namespace

TeamCreate* TeamCreate::create() { return createScreen<TeamCreate>(); }

bool TeamCreate::init() {
    if (!setUp()) return false;
    addTeamScreenFrame(*this, TeamMenuBarPage::CREATE, false);
    // Made before addForm, which hangs captions, crest, arrows and button on it. Hiding this one
    // node hides them together.
    formNode = engine::Node::create();
    if (!formNode) return false;
    addForm();
    nameBox = addNameField(*this, 600, {visibleSize.width / 2, kFieldY}, {visibleSize.width / 2 + 5, kFieldY},
                           "3-12 CHARACTERS", *this);
    addChild(formNode, 0, kTagForm);
    Analytics::navigate(kNavTeamCreate);
    return true;
}

void TeamCreate::addForm() {
    const float x = visibleSize.width / 2;
    addBitmapText(*formNode, kCaptionFont, "NAME", 0.926f, {x, 1415});
    messageLabel = addBitmapText(*formNode, kCaptionFont, kHint, 0.407f, {x, 1200});
    if (messageLabel) messageLabel->setTag(kTagMessage);
    addBitmapText(*formNode, kCaptionFont, "BADGE", 0.926f, {x, 985});
    addCrestPicker();
    if (engine::Button* create = addButton(*formNode, "button_blank.png", {x, kCreateY}, [this] { createTeam(); })) {
        create->setColor(kRed);
        create->setScaleY(1.5f);
    }
    // A sibling of the button and not its child, so the button's 1.5 vertical stretch does not
    // distort the text.
    addBitmapText(*formNode, kCaptionFont, "CREATE", 0.7407f, {x, kCreateY});
}

void TeamCreate::addCrestPicker() {
    const float x = visibleSize.width / 2;
    crest = Crest::create();
    if (crest) {
        crest->setPosition(x, kCrestY);
        formNode->addChild(crest);
    }
    if (engine::Label* index = addBitmapText(*formNode, kCaptionFont, "", 0.463f, {x, 915})) {
        index->setTag(kTagCrestIndex);
        index->setColor(kRed);
    }
    // The label was made empty. Its text can be written only now that the crest exists.
    updateIndexDisplay();
    const struct {
        const char* picture;
        float dx;
        void (*step)(Crest&);
    } arrows[] = {{"squad_leftarrow.png", -kArrowOffset, [](Crest& c) { c.prev(); }},
                  {"squad_rightarrow.png", kArrowOffset, [](Crest& c) { c.next(); }}};
    for (const auto& arrow : arrows) {
        // step is copied because the table is gone when the arrow is tapped. Without a crest the
        // arrow still clicks, but the number stays.
        engine::Button* button = addButton(*formNode, arrow.picture, {x + arrow.dx, kCrestY}, [this, step = arrow.step] {
            if (crest) step(*crest);
            updateIndexDisplay();
            Util::soundNavFwd();
        });
        if (!button) continue;
        button->setScale(kArrowScale);
        button->setColor(kRed);
    }
}

void TeamCreate::updateIndexDisplay() {
    auto* index = dynamic_cast<engine::Label*>(formNode->getChildByTag(kTagCrestIndex));
    // Without a crest this shows 1, the same number createTeam would send.
    if (index) index->setString(vtos(crest ? crest->getCrest() : 1) + " / " + vtos(Crest::kCrestCount));
}

// The name is kept in lower case, so "Bulls" is checked and sent as "bulls".
void TeamCreate::editBoxReturn(engine::EditBox& box) { teamName = Util::tolower(box.getText()); }

void TeamCreate::createTeam() {
    // Puts the hint back first, so an error from an earlier attempt is gone while the new request
    // runs.
    showMessage(kHint, false);
    if (!isTeamName(teamName)) {
        showMessage(kInvalidName, true);
        return;
    }
    // Local copies, since the Serializer functions serve both directions: with true they write
    // their arguments to the packet, with false they read into them.
    std::string name = teamName;
    std::int32_t crestNumber = crest ? crest->getCrest() : 1;
    torvinet::packet request;
    Serializer::teamCreateReq(true, request, name, crestNumber);
    Global::send(request);
    showSpinner(true);
    // With the form hidden, the create button cannot be tapped again before the reply arrives.
    formNode->setVisible(false);
    Util::soundNavFwd();
}

void TeamCreate::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_TEAM_CREATE) return;
    // ERR_UNKNOWN has no case below, so a code left at this value ends in the default branch.
    ErrorCode code = ERR_UNKNOWN;
    User user;
    Serializer::teamCreateResp(false, packet, code, user);
    // Restored before the code is examined, so after any failure the user is back at the form and
    // can try again.
    formNode->setVisible(true);
    showSpinner(false);
    switch (code) {
        case ERR_SUCCESS:
            // Set before TeamOverview is created, so the new screen already finds the user with
            // the new team.
            Global::setUser(user);
            Global::replaceScene(TeamOverview::create());
            Analytics::team_change("", 0, user.team.name, 0);
            return;
        case ERR_ERROR:
            gameLog().error("Unable to create team or update user!");
            return showMessage(kServerError, true);
        case ERR_UNAVAILABLE: return showMessage(kNameTaken, true);
        case ERR_NOT_FOUND: return showMessage(kServerError, true);
        default:
            gameLog().error("Unknown error when creating team!");
            return showMessage(kServerError, true);
    }
}

void TeamCreate::showMessage(const std::string& text, bool error) {
    if (!messageLabel) return;
    messageLabel->setString(text);
    // The colour is set on each call, so a hint that follows an error turns white again.
    messageLabel->setColor(error ? kRed : engine::kColorWhite);
}

void TeamCreate::showSpinner(bool shown) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(shown);
}
