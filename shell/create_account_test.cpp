/*
 * Drives the team picker through simulated taps and a fake server, checking what is shown, what is
 * sent and what is stored. Each test opens the screen with startPicker, taps at the shared
 * positions, and either reads the packet that went out or delivers a reply built by createReply.
 * The helpers look at the live node tree, so the tests see what the user would see and not the
 * screen's private index.
 */
#include "shell/create_account.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/button.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/util_sound.hpp"
#include "shell/main_menu.hpp"
#include "shell/sign_in_test_support.hpp"
#include "ui/avatar.hpp"

namespace {


// Listed again here on purpose of comparison with the screen's own table: if a flag is dropped
// there, the success test fails.
constexpr SettingKey<bool> kTutorialFlags[] = {
    Setting::kShowTutorial,     Setting::kShowAuctionTutorial, Setting::kShowUpdateUsername,
    Setting::kShowDeckTut,      Setting::kShowTrainingTut,     Setting::kShowBonusPackTut,
    Setting::kShowLvlUpTutorial,
};

class CreateAccountTest : public SignInTest {
protected:
    // The account kind is set before the screen starts, so NEXT is already there for the first
    // tap.
    CreateAccount* startPicker(CreateAccountType type = CreateAccountType::Guest, const std::string& google = "",
                               const std::string& facebook = "") {
        CreateAccount* screen = CreateAccount::create();
        EXPECT_NE(screen, nullptr);
        screen->setCreateType(type, GameCenterData{}, google, facebook);
        return start(screen);
    }
    std::string shownLogo() const {
        engine::Node* avatar = engine.find("avatar");
        // Demanding exactly one child also catches a picker that adds the new logo without
        // removing the old one.
        if (!avatar || avatar->getChildrenCount() != 1) return "<not one logo>";
        return static_cast<engine::Sprite*>(avatar->getChildren()[0])->getPictureName();
    }
    std::string counter(CreateAccount* screen) const {
        // The counter has no name, so it is found by the separator in its text; the first label
        // containing it wins.
        for (engine::Node* child : screen->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().find(" / ") != std::string::npos)
                return label->getString();
        return "<none>";
    }
    // Serializing with true writes the server's side of the message, which processNetwork then
    // reads with false.
    static torvinet::packet createReply(ErrorCode code, std::int32_t userId = 0, std::string token = {}) {
        torvinet::packet p;
        User user;
        user.id = userId;
        Serializer::createAccountResp(true, p, code, user, token);
        return p;
    }
};

TEST_F(CreateAccountTest, ArrowsCycleThroughTheThirtyTeamsBothWays) {
    CreateAccount* screen = startPicker();
    EXPECT_EQ(shownLogo(), "nba_logos/atl.png");
    EXPECT_EQ(counter(screen), "1 / 30");
    // One step left from 1 wraps to 30. Two steps right then go 30 to 1 to 2, so the wrap is
    // crossed in both directions.
    engine.tap(sign_in_taps::kLeftArrow);
    EXPECT_EQ(shownLogo(), Avatar::getAvatar(30));
    EXPECT_EQ(counter(screen), "30 / 30");
    engine.tap(sign_in_taps::kRightArrow);
    engine.tap(sign_in_taps::kRightArrow);
    EXPECT_EQ(shownLogo(), Avatar::getAvatar(2));
    EXPECT_EQ(counter(screen), "2 / 30");
    EXPECT_EQ(effectsPlayed(kSoundClick), 3) << "each arrow plays the forward sound";
}

TEST_F(CreateAccountTest, NextSendsTheRequestOfTheAccountKind) {
    connect();
    platform::desktop::deviceFacts().deviceID = "device-3";
    platform::desktop::deviceFacts().uuid = "uuid-3";
    Global::activePeriod = 6;
    // Both tokens are handed to every screen, so each row also proves that the kind picks its own
    // credential and not the other one.
    const struct {
        CreateAccountType type;
        std::uint8_t id;
        const char* credential;
    } kinds[] = {
        {CreateAccountType::Guest, ID_CREATE_ACCOUNT, "uuid-3"},
        {CreateAccountType::Google, ID_CREATE_ACCOUNT_GOOGLE, "g-token"},
        {CreateAccountType::Facebook, ID_CREATE_ACCOUNT_FACEBOOK, "f-token"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(int(kind.id));
        startPicker(kind.type, "g-token", "f-token");
        // Moving from 1 to 2 first shows that the request carries the chosen logo and not the
        // starting one.
        engine.tap(sign_in_taps::kRightArrow);
        engine.tap(sign_in_taps::kNext);
        torvinet::packet request = awaitSent(kind.id);
        std::int32_t avatar = 0, period = 0;
        std::string credential, deviceId;
        // The guest request has no device id, so deviceId keeps its initial value. The other two
        // kinds are both read with the Google reader, which works only while their requests have
        // the same layout.
        if (kind.type == CreateAccountType::Guest)
            Serializer::createAccountReq(false, request, avatar, credential, period);
        else
            Serializer::createAccountGoogleReq(false, request, avatar, credential, period, deviceId);
        EXPECT_EQ(avatar, 2);
        EXPECT_EQ(credential, kind.credential);
        EXPECT_EQ(period, 6);
        EXPECT_EQ(deviceId, kind.type == CreateAccountType::Guest ? "" : "device-3");
        // Emptied so that the next round looks only at packets from its own screen.
        server.fromClient.clear();
    }
}

TEST_F(CreateAccountTest, OnePressMakesOneAccountAndARefusalLetsTheUserTryAgain) {
    connect();
    CreateAccount* screen = startPicker();
    engine.tap(sign_in_taps::kNext);
    // The second tap lands on a disabled button, so the count below stays at one.
    engine.tap(sign_in_taps::kNext);
    EXPECT_EQ(sent(ID_CREATE_ACCOUNT).size(), 1u);

    deliver(createReply(ERR_ERROR));
    // The dialog has the highest z-order, which makes it the last child even though NEXT was added
    // after it.
    auto* dialog = dynamic_cast<CustDialogBox*>(screen->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialogLines(dialog), (std::vector<std::string>{"Sorry. An error occurred.", "Please try again."}));
    EXPECT_NE(log.text().find("error Unknown error when choosing username!"), std::string::npos);
    engine.tap(sign_in_taps::kDialogOneButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(storedToken, "");

    // The refusal unlocked NEXT, so this tap does send. The count is 2 because the first request
    // is still in the list.
    engine.tap(sign_in_taps::kNext);
    EXPECT_EQ(sent(ID_CREATE_ACCOUNT).size(), 2u);
    EXPECT_EQ(current<CreateAccount>(), screen);
}

TEST_F(CreateAccountTest, SuccessTurnsOnEveryTutorialAndKeepsOnlyACompleteSignIn) {
    // The first row is a complete sign-in and replaces what was kept. The other two lack a user id
    // or a token, so id 7 and the old token must survive, while the main menu still opens with the
    // new user as the current one.
    const struct {
        std::int32_t userId;
        const char* token;
        std::int32_t keptId;
        const char* keptToken;
    } cases[] = {{44, "new-token", 44, "new-token"}, {0, "new-token", 7, "old-token"}, {45, "", 7, "old-token"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        Setting::set(Setting::kUserID, 7);
        storedToken = "old-token";
        // All flags start off, so finding them on afterwards can only come from the reply.
        for (const auto& flag : kTutorialFlags) Setting::set(flag, false);
        startPicker();
        deliver(createReply(ERR_SUCCESS, c.userId, c.token));
        // The scene change is looked for after one frame has run.
        engine.stepFrames(1);
        EXPECT_NE(current<MainMenu>(), nullptr);
        EXPECT_EQ(Global::me()->id, c.userId);
        EXPECT_EQ(Setting::get(Setting::kUserID), c.keptId);
        EXPECT_EQ(storedToken, c.keptToken);
        for (const auto& flag : kTutorialFlags) EXPECT_TRUE(Setting::get(flag)) << flag.name;
    }
}

}  // namespace
