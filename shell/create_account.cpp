/*
 * Lets a new user step through the team logos and then sends one account request carrying the
 * chosen index. The caller creates the screen and then calls setCreateType, which adds NEXT and
 * fixes the account kind and credentials; the index is read only when NEXT is pressed. The reply
 * comes back through processNetwork to createResp, which either stores the user and moves to the
 * main menu or unlocks NEXT and shows the error dialog. Both arrows and the first display go
 * through showAvatar, which keeps index, logo and counter in step.
 */
#include "shell/create_account.hpp"

#include <climits>
#include <utility>

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/analytics.hpp"
#include "foundation/colours.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "foundation/util_text.hpp"
#include "platform/platform_helper.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login_widgets.hpp"
#include "shell/main_menu.hpp"
#include "shell/signed_in.hpp"
#include "ui/avatar.hpp"
#include "ui/cust_dialog_box.hpp"

using namespace SignInWidgets;

namespace {

constexpr engine::Color3B kRed{kColourRed.r, kColourRed.g, kColourRed.b};
constexpr float kPickerY = 945;
constexpr float kArrowOffset = 300;
constexpr float kArrowScale = 2.0f;

// Every tutorial starts over for a new account.
constexpr SettingKey<bool> kTutorialFlags[] = {
    Setting::kShowTutorial,     Setting::kShowAuctionTutorial, Setting::kShowUpdateUsername,
    Setting::kShowDeckTut,      Setting::kShowTrainingTut,     Setting::kShowBonusPackTut,
    Setting::kShowLvlUpTutorial,
};

}  // namespace

CreateAccount* CreateAccount::create() { return createScreen<CreateAccount>(); }

bool CreateAccount::init() {
    if (!setUp()) return false;
    const float x = visibleSize.width / 2;
    const engine::Vec2 centre{x, visibleSize.height / 2};
    addPicture(*this, Tex::kHomescreenImg, centre);
    addPicture(*this, "au_gamewinner_greyarea.png", centre);
    addCaption(*this, "PICK YOUR FAV TEAM", 80, {540, 1330});

    avatarNode = engine::Node::create();
    avatarNode->setName("avatar");
    avatarNode->setPosition(x, kPickerY);
    addChild(avatarNode);
    const struct {
        const char* picture;
        float dx;
        int (*step)(int);
    } arrows[] = {{"squad_leftarrow.png", -kArrowOffset, Avatar::prev}, {"squad_rightarrow.png", kArrowOffset, Avatar::next}};
    // The two arrows differ only in picture, side and step function. Each handler copies its step
    // function because the table is local to init, and reads avatarIndex at the press, so repeated
    // presses move on from the logo then showing.
    for (const auto& arrow : arrows) {
        engine::Button* button = addButton(*this, arrow.picture, {x + arrow.dx, kPickerY}, [this, step = arrow.step] {
            showAvatar(step(avatarIndex));
            Util::soundNavFwd();
        });
        // A button that could not be made is skipped, and the screen still opens.
        if (!button) continue;
        button->setColor(kRed);
        button->setScale(kArrowScale);
    }
    // The label starts blank because showAvatar fills it in. That call has to come after both
    // avatarNode and indexLabel are set: it uses the node without a check and would leave the
    // counter blank without the label.
    indexLabel = addText(*this, "", 40, {x, 645});
    showAvatar(1);

    errorDialog = CustDialogBox::create();
    // The highest z-order keeps the dialog above everything else, including NEXT, which is added
    // later by setCreateType.
    if (errorDialog) addChild(errorDialog, INT_MAX);
    Analytics::ftue(3);
    return true;
}

void CreateAccount::showAvatar(std::int32_t index) {
    avatarIndex = index;
    // The old logo goes first, or logos would pile up on the node. If the new picture cannot be
    // loaded the place stays empty, but the index and the counter still change.
    avatarNode->removeAllChildren();
    if (engine::Sprite* logo = engine::Sprite::create(Avatar::getAvatar(avatarIndex))) avatarNode->addChild(logo);
    updateIndexDisplay();
}

void CreateAccount::updateIndexDisplay() {
    if (indexLabel) indexLabel->setString(vtos(avatarIndex) + " / " + vtos(Avatar::kAvatarCount));
}

void CreateAccount::setCreateType(CreateAccountType type, const GameCenterData& gameCenter,
                                  const std::string& googleToken, const std::string& facebookToken) {
    // The handler holds its own copies of the credentials, since the caller's references may be
    // gone by the time of the press. Call this once per screen: a further call adds another
    // button, and nextButton then follows only the newest.
    nextButton = addRedButton(*this, "NEXT", 80, {540, 371}, [=, this] {
        sendCreateRequest(type, gameCenter, googleToken, facebookToken);
    });
    if (nextButton) nextButton->setScaleY(1.2f);
}

void CreateAccount::sendCreateRequest(CreateAccountType type, const GameCenterData& gameCenter,
                                      const std::string& googleToken, const std::string& facebookToken) {
    // The serializer takes the same arguments for writing (true) and reading (false), so the
    // values are passed as local variables it can refer to, not as the const parameters.
    std::int32_t avatar = avatarIndex;
    std::int32_t period = Global::activePeriod;
    std::string deviceId = PlatformHelper::getDeviceID();
    torvinet::packet request;
    switch (type) {
        case CreateAccountType::GameCenter: {
            GameCenterData identity = gameCenter;
            Serializer::createAccountGameCenterReq(true, request, avatar, identity, period, deviceId);
            break;
        }
        case CreateAccountType::Google: {
            std::string idToken = googleToken;
            Serializer::createAccountGoogleReq(true, request, avatar, idToken, period, deviceId);
            break;
        }
        case CreateAccountType::Facebook: {
            std::string accessToken = facebookToken;
            Serializer::createAccountFacebookReq(true, request, avatar, accessToken, period, deviceId);
            break;
        }
        // A guest is identified by the UUID alone; this is the one kind whose request carries no
        // device id.
        case CreateAccountType::Guest: {
            std::string uuid = PlatformHelper::getUUID();
            Serializer::createAccountReq(true, request, avatar, uuid, period);
            break;
        }
    }
    Global::send(request);
    // Locked until createResp sees a failure. On success the scene is replaced, so it is not
    // unlocked there.
    if (nextButton) nextButton->setEnabled(false);
}

void CreateAccount::processNetwork(torvinet::packet& packet) {
    if (packet.id != ID_CREATE_ACCOUNT) return;
    // Starts as an error, so the code counts as success only if the reply says so.
    ErrorCode code = ERR_UNKNOWN;
    User user;
    std::string token;
    Serializer::createAccountResp(false, packet, code, user, token);
    createResp(code, user, token);
}

void CreateAccount::createResp(ErrorCode code, const User& user, const std::string& token) {
    if (code == ERR_SUCCESS) {
        // The user, the kept sign-in and the tutorial flags are all in place before the main menu
        // is created, so the menu starts from the new account's state.
        Global::setUser(user);
        keepSignIn(user, token);
        for (const auto& flag : kTutorialFlags) Setting::set(flag, true);
        Global::replaceScene(MainMenu::create());
        return;
    }
    gameLog().error("Unknown error when choosing username!");
    // Unlocking comes before the dialog check, so the user can try again even if the dialog could
    // not be made.
    if (nextButton) nextButton->setEnabled(true);
    if (!errorDialog) return;
    errorDialog->setDialogBox("Sorry. An error occurred.", "Please try again.", "OK", "", CustDialogBox::kModeOneButton);
    errorDialog->setVisibleDialogBox(true);
}
