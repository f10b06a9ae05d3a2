// The one-time user-name change of the profile.
#include "social/user_profile.hpp"

#include <climits>

#include "client/global.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/regex.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_node.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "social/team_widgets.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace TeamWidgets;

namespace {

// The same red as an engine colour, copied channel by channel because the label and button setters
// take engine::Color3B.
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
const std::string kOnlyOnce = "Username update allowed only once";
const std::string kRefused = "Username invalid. Please try again.";
const std::string kTooShort = "Username must be 3+ characters long.";
const std::string kOnlyLetters = "Only letters and numbers with no spaces.";
constexpr float kFieldY = 922;

// Main thread only: the pattern keeps state while it matches.
bool isUserName(const std::string& text) {
    // Static, so the pattern is built once, on the first call. The anchors make the whole text
    // count: "ab" fails with two characters, "big_name_1" passes with ten. Capitals fail too, so
    // the text has to be cleaned first.
    static skl::regex kNameRegex("^[_a-z0-9]{3,12}$");
    return kNameRegex.match_search(text.data(), text.data() + text.size(), nullptr, false);
}

}  // namespace

// Needs usernamePanel to exist already, since it is dereferenced at once. The label and the box
// may come back null, which the later steps allow for.
void UserProfile::addUsernamePanel() {
    const float middle = visibleSize.width / 2;
    addText(*usernamePanel, "UPDATE YOUR USERNAME", 70, {middle, 1200});
    errorLabel = addBitmapText(*usernamePanel, kCaptionFont, kOnlyOnce, 0.463f, {middle, 810}, {0.5f, 0});
    if (errorLabel) errorLabel->setName("error");
    nameBox = addNameField(*usernamePanel, 600, {middle, kFieldY}, {middle + 5, kFieldY}, "ENTER USERNAME", *this);
    if (nameBox) nameBox->setName("name");
    if (engine::Button* update =
            addButton(*usernamePanel, "button_blank.png", {middle, kActionY}, [this] { updateUsername(); })) {
        update->setName("update");
        update->setColor(kRed);
        update->setScaleY(1.2f);
    }
    addBitmapText(*usernamePanel, kCaptionFont, "UPDATE", 0.741f, {middle, kActionY});
}

// Cleaning at the end of an edit shows the player the name that would be sent: "Big Name-1" turns
// into "big_name_1".
void UserProfile::editBoxReturn(engine::EditBox& box) { Util::cleanEditBox(&box); }

void UserProfile::updateUsername() {
    if (!nameBox || !errorLabel) return;
    // Cleaned again because text put in with setText() has not been through editBoxReturn().
    Util::cleanEditBox(nameBox);
    std::string name = nameBox->getText();
    // Back to the neutral hint before the check, so the red text of an earlier refusal is gone
    // when a good name goes out.
    errorLabel->setString(kOnlyOnce);
    errorLabel->setColor(engine::kColorWhite);
    if (isUserName(name)) {
        torvinet::packet request;
        // True writes the name into the packet; the same call with false reads it back out.
        Serializer::updateUsernameReq(true, request, name);
        Global::send(request);
        return;
    }
    errorLabel->setString(kRefused);
    errorLabel->setColor(kRed);
    showMessage(kTooShort, kOnlyLetters, "TRY AGAIN");
}

void UserProfile::usernameResp(ErrorCode code, const User&, const std::string& name) {
    // Changes the label only. Each case still chooses its own dialog, and a missing label does not
    // stop that dialog from showing.
    const auto refuse = [this] {
        if (!errorLabel) return;
        errorLabel->setString(kRefused);
        errorLabel->setColor(kRed);
    };
    switch (code) {
        case ERR_SUCCESS: return showUsernameSuccess(name);
        case ERR_ALREADY:
            gameLog().error("User account already created!");
            refuse();
            return showMessage("Sorry. Username already taken.", "Please try again.", "OK");
        case ERR_INVALID:
            gameLog().error("Invalid username. Must be at least three alphanumeric characters.");
            refuse();
            return showMessage(kTooShort, kOnlyLetters, "TRY AGAIN");
        // Takes every code not listed above, even a number outside the known ones. The label is
        // left as it was, because the answer does not say the name was at fault.
        default:
            gameLog().error("Unknown error when choosing username!");
            return showMessage("Sorry. An error occurred.", "Please try again.", "OK");
    }
}

void UserProfile::showUsernameSuccess(const std::string& name) {
    // A copy of the signed-in user with one field changed, so the id, avatar and team survive. A
    // user must be signed in, as the pointer is dereferenced unchecked.
    User renamed = *Global::me();
    renamed.name = name;
    Global::setUser(renamed);
    // Cleared before the dialog is made: if create() fails, the change is still recorded and the
    // next visit opens the chooser.
    Setting::set(Setting::kShowUpdateUsername, false);
    CustDialogBox* done = CustDialogBox::create();
    if (!done) return;
    done->setName("doneDialog");
    done->setDialogBox("ALL DONE!", "Username updated to " + name, "OK", "", CustDialogBox::kModeOneButton);
    // Captures nothing, so it does not depend on this layer when it runs.
    done->firstCallback = [] { Global::routes.home.open(HomeOpening{}); };
    // The highest possible order keeps the dialog above the other children.
    addChild(done, INT_MAX);
    done->setVisibleDialogBox(true);
}

void UserProfile::showMessage(const std::string& line1, const std::string& line2, const std::string& button) {
    // Without the dialog the message is dropped; the label and the log have been updated by then.
    if (!messageDialog) return;
    messageDialog->setDialogBox(line1, line2, button, "", CustDialogBox::kModeOneButton);
    messageDialog->setVisibleDialogBox(true);
}
