/*
 * Shows the user's profile with two panels in one popup, for changing the name or choosing a
 * favourite team, of which one is visible at the start. The arrows move favTeamIndex locally;
 * confirming sends it, and processNetwork() brings the answer back to avatarResp(). A successful
 * answer updates the global user and replaces the screen with a new profile, so the header is
 * rebuilt from fresh data. The achievements button and its sign-in dialog work apart from this
 * flow.
 */
#include "social/user_profile.hpp"

#include <climits>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/actions.hpp"
#include "engine/scene.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "platform/google_sign_in.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "social/settings_panel.hpp"
#include "social/team_widgets.hpp"
#include "ui/avatar.hpp"
#include "ui/cust_dialog_box.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/profile_header.hpp"

using namespace TeamWidgets;

namespace {

constexpr FTUE kFtueUsernamePanel = 16;
constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr engine::Color3B kTeamYellow{kColourYellow.r, kColourYellow.g, kColourYellow.b};
constexpr float kPickerY = 945;
constexpr float kArrowOffset = 300;

}  // namespace

UserProfile* UserProfile::create() { return createScreen<UserProfile>(); }

bool UserProfile::init() {
    if (!setUp()) return false;
    const float middle = visibleSize.width / 2;
    addSprite(*this, Tex::kHomescreenImg, {middle, visibleSize.height / 2});
    popup = addSprite(*this, "profile_popup.png", {middle, 950});
    if (!popup) return false;
    if (engine::Button* back = addButton(*this, "back_button.png", {120, 1800}, [] {
            Util::soundNavBack();
            Global::routes.home.open(HomeOpening{});
        }))
        back->setName("back");
    // Global::me() must hold a user before the screen is opened: it is dereferenced here and again
    // when the team panel is filled.
    const User& me = *Global::me();
    addProfileHeader(*popup, {me.avatar, me.name, me.team.name, Global::rws[RewardType::TROPHIES]}, kTeamYellow);

    usernamePanel = engine::Layer::create();
    favTeamPanel = engine::Layer::create();
    if (!usernamePanel || !favTeamPanel) return false;
    popup->addChild(usernamePanel);
    popup->addChild(favTeamPanel);
    // Exactly one panel starts visible, but both are built, so switching between them later takes
    // no more than a change of visibility.
    const bool changeName = Setting::get(Setting::kShowUpdateUsername);
    usernamePanel->setVisible(changeName);
    favTeamPanel->setVisible(!changeName);
    if (changeName) Analytics::ftue(kFtueUsernamePanel);
    addUsernamePanel();
    addFavTeamPanel();

    addGoogleDialog();
    addAchievementsButton();
    settingsPanel = SettingsPanel::addTo(*this);
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(middle, visibleSize.height / 2);
        spinner->setVisible(false);
        // INT_MAX keeps the spinner above the popup and its buttons. It is found again by its tag,
        // so no pointer to it is kept, and showSpinner() does nothing if it could not be created.
        addChild(spinner, INT_MAX, kTagSpinner);
    }
    messageDialog = CustDialogBox::create();
    if (messageDialog) addChild(messageDialog, INT_MAX);
    return true;
}

void UserProfile::addFavTeamPanel() {
    const float middle = visibleSize.width / 2;
    addText(*favTeamPanel, "CHANGE YOUR FAV TEAM", 70, {middle, 1200});
    const std::int32_t avatar = Global::me()->avatar;
    // 0 is an account that never chose a team: the chooser starts at the first.
    favTeamIndex = avatar >= 1 && avatar <= Avatar::kAvatarCount ? avatar : 1;
    // This empty node holds the place of the team picture. showFavTeam() swaps the sprite inside
    // it, so the new picture lands on the same spot without a position of its own.
    favTeamPicture = engine::Node::create();
    if (favTeamPicture) {
        favTeamPicture->setPosition(middle, kPickerY);
        favTeamPanel->addChild(favTeamPicture);
    }
    const struct {
        const char* name;
        const char* picture;
        float dx;
        int (*step)(int);
    } arrows[] = {{"left", "squad_leftarrow.png", -kArrowOffset, &Avatar::prev},
                  {"right", "squad_rightarrow.png", kArrowOffset, &Avatar::next}};
    for (const auto& arrow : arrows) {
        // The step function is copied into the callback because the arrows array is local and gone
        // by the time of a tap. favTeamIndex, in contrast, is read through this at the tap, so
        // repeated taps move on from the team now shown.
        engine::Button* button = addButton(*favTeamPanel, arrow.picture, {middle + arrow.dx, kPickerY},
                                           [this, step = arrow.step] {
                                               showFavTeam(step(favTeamIndex));
                                               Util::soundNavFwd();
                                           });
        if (!button) continue;
        button->setName(arrow.name);
        button->setColor(kRed);
        button->setScale(2.0f);
    }
    indexLabel = addText(*favTeamPanel, "", 40, {middle, 545});
    // Called after the picture node and the index label exist, since it fills both; any earlier
    // and the label would stay empty until the first arrow tap.
    showFavTeam(favTeamIndex);
    confirmButton = addButton(*favTeamPanel, "button_blank.png", {middle, kActionY}, [this] { confirmFavTeam(); });
    if (confirmButton) {
        confirmButton->setName("confirm");
        confirmButton->setColor(kRed);
        confirmButton->setScaleY(1.2f);
    }
    // Added after the button, at the same point, so that the caption is drawn over it.
    addBitmapText(*favTeamPanel, kCaptionFont, "CONFIRM", 0.741f, {middle, kActionY});
}

void UserProfile::showFavTeam(std::int32_t index) {
    favTeamIndex = index;
    if (favTeamPicture) {
        favTeamPicture->removeAllChildren();
        addSprite(*favTeamPicture, Avatar::getAvatar(favTeamIndex), {0, 0});
    }
    updateIndexDisplay();
}

void UserProfile::updateIndexDisplay() {
    if (!indexLabel) return;
    indexLabel->setString(std::to_string(favTeamIndex) + " / " + std::to_string(Avatar::kAvatarCount));
}

// Only sends the choice: the global user stays as it is until the server answers. The button is
// disabled at once so that a second tap cannot send another request while this one is pending.
void UserProfile::confirmFavTeam() {
    torvinet::packet request;
    Serializer::updateUserAvatarReq(true, request, favTeamIndex);
    Global::send(request);
    if (confirmButton) confirmButton->setEnabled(false);
    showSpinner(true);
}

void UserProfile::avatarResp(ErrorCode code, std::int32_t avatar) {
    if (code != ERR_SUCCESS) {
        showSpinner(false);
        return;
    }
    // The avatar stored is the one the server returned, not favTeamIndex, and it goes into a copy,
    // so the user's other fields are kept. setUser() must come before create(), because the new
    // profile reads Global::me() while it is being built.
    User changed = *Global::me();
    changed.avatar = avatar;
    Global::setUser(changed);
    Global::replaceScene(UserProfile::create());
}

void UserProfile::addGoogleDialog() {
    googleDialog = CustDialogBox::create();
    if (!googleDialog) return;
    googleDialog->setDialogBox("Google Play not signed in.", "Sign in first and try again.", "CANCEL", "SIGN IN",
                               CustDialogBox::kModeTwoButtons);
    googleDialog->secondCallback = [dialog = googleDialog] {
        GoogleSignInInterface::startGooglePlaySignin();
        // The dialog stays up for kSignInDialogSeconds after sign-in has started and then hides.
        // The action runs on the dialog itself, so the wait is tied to the node it hides.
        dialog->runAction(engine::sequence({engine::delayTime(kSignInDialogSeconds),
                                            engine::callFunc([dialog] { dialog->setVisibleDialogBox(false); })}));
    };
    addChild(googleDialog, INT_MAX);
}

void UserProfile::addAchievementsButton() {
    engine::Button* achievements = addButton(*this, "google_achievements.png", {900, 1575}, [this] {
        // The connection is checked at the tap, not when the screen is built, so a sign-in
        // completed meanwhile counts on the next tap.
        if (GoogleSignInInterface::isGoogleConnected()) {
            GoogleSignInInterface::showAchievements();
        } else if (googleDialog) {
            googleDialog->setVisibleDialogBox(true);
        }
    });
    if (!achievements) return;
    achievements->setName("achievements");
    achievements->setScale(0.8f);
}

void UserProfile::processNetwork(torvinet::packet& packet) {
    // Starts as a failure, so a code that was not filled in from the packet cannot be taken for
    // success.
    ErrorCode code = ERR_UNKNOWN;
    switch (packet.id) {
        case ID_UPDATE_USERNAME: {
            std::string name;
            Serializer::updateUsernameResp(false, packet, code, name);
            return usernameResp(code, *Global::me(), name);
        }
        case ID_UPDATE_USER_AVATAR: {
            std::int32_t avatar = 0;
            Serializer::updateUserAvatarResp(false, packet, code, avatar);
            return avatarResp(code, avatar);
        }
        default: return;
    }
}

void UserProfile::showSpinner(bool shown) {
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(shown);
}
