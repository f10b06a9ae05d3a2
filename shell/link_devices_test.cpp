/*
 * Plays both the server and the sign-in platform around a LinkDevices screen. Replies are
 * serialized by linkedReply and linkReply and handed in with deliver, while finishGoogleSignIn
 * stands in for the player completing the platform's dialog. The tests cover a full link,
 * refusals, a retry after a failed sign-in and the way back.
 */
#include "shell/link_devices.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/button.hpp"
#include "shell/main_menu.hpp"
#include "shell/sign_in_test_support.hpp"

namespace {

using platform::desktop::calls;
using platform::desktop::finishGoogleSignIn;


class LinkDevicesTest : public SignInTest {
protected:
    LinkDevices* startLinking() {
        LinkDevices* screen = LinkDevices::create();
        EXPECT_NE(screen, nullptr);
        return start(screen);
    }
    static torvinet::packet linkedReply(bool facebook, bool google) {
        torvinet::packet p;
        // The serializer takes its fields by reference, so even the game-centre flag, which the
        // screen does not show, needs a variable.
        bool unused = false;
        Serializer::linkedAccountsResp(true, p, unused, facebook, google);
        return p;
    }
    static torvinet::packet linkReply(ErrorCode code) {
        torvinet::packet p;
        Serializer::linkAccountResp(true, p, code);
        return p;
    }
    std::string googleRowPicture() const {
        auto* row = dynamic_cast<engine::Button*>(engine.find("googleRow"));
        // A missing row comes back as readable text, so the comparison fails with a clear message
        // and not with a null dereference.
        return row ? row->getPictureName(engine::ButtonPicture::Normal) : "<no row>";
    }
    // The status line has neither name nor tag and is recognised by y = 785, the height
    // LinkDevices::init() gives it. If that moves, this returns null and must move with it.
    engine::Label* status(LinkDevices* screen) const {
        for (engine::Node* child : screen->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getPosition().y == 785) return label;
        return nullptr;
    }
};

TEST_F(LinkDevicesTest, LinkingThroughGoogleShowsTheRowLinked) {
    connect();
    LinkDevices* screen = startLinking();
    awaitSent(ID_LINKED_ACCOUNTS);
    EXPECT_TRUE(screen->getChildByTag(LinkDevices::kTagSpinner)->isVisible());

    deliver(linkedReply(false, false));
    EXPECT_FALSE(screen->getChildByTag(LinkDevices::kTagSpinner)->isVisible());
    EXPECT_EQ(googleRowPicture(), "settings_gc_connectnow.png");
    EXPECT_FALSE(engine.find("facebookRow")->isVisible());

    engine.tap(sign_in_taps::kGoogleRow);
    EXPECT_EQ(status(screen)->getString(), "Waiting for response ...");
    EXPECT_EQ(calls().googleSignIns, 1);
    finishGoogleSignIn(true, "google-id-token", "signed in");
    torvinet::packet link = awaitSent(ID_LINK_ACCOUNT_GOOGLE);
    std::string token;
    Serializer::linkAccountGoogleReq(false, link, token);
    EXPECT_EQ(token, "google-id-token");
    EXPECT_EQ(status(screen)->getString(), "Linking account...");

    // Forgets the first screen's request, so the wait below for ID_LINKED_ACCOUNTS can be met just
    // by the one the new screen sends.
    server.fromClient.clear();
    deliver(linkReply(ERR_SUCCESS));
    engine.stepFrames(1);
    LinkDevices* fresh = current<LinkDevices>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, screen);
    awaitSent(ID_LINKED_ACCOUNTS);
    deliver(linkedReply(false, true));
    EXPECT_EQ(googleRowPicture(), "settings_gc_connected.png");

    engine.tap(sign_in_taps::kGoogleRow);
    EXPECT_EQ(status(fresh)->getString(), "Account already linked.");
    EXPECT_EQ(calls().googleSignIns, 1) << "a linked row starts no sign-in";
}

TEST_F(LinkDevicesTest, RefusedLinkSaysWhyInRed) {
    const struct {
        ErrorCode code;
        const char* text;
    } cases[] = {{ERR_ALREADY, "Account already linked with a different user."},
                 {ERR_ERROR, "Unable to link account. Please try again."}};
    for (const auto& c : cases) {
        LinkDevices* screen = startLinking();
        deliver(linkedReply(false, false));
        // No sign-in was started in this test: the screen acts on a link reply whatever its mode,
        // which lets each refusal be tried on its own.
        deliver(linkReply(c.code));
        EXPECT_EQ(current<LinkDevices>(), screen);
        EXPECT_EQ(status(screen)->getString(), c.text);
        EXPECT_EQ(status(screen)->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_NE(log.text().find(std::string("Unable to link account. ") + std::string(kErrorCodeNames[c.code])),
                  std::string::npos);
    }
}

TEST_F(LinkDevicesTest, FailedGoogleSignInCanBeRetried) {
    connect();
    LinkDevices* screen = startLinking();
    deliver(linkedReply(false, false));
    engine.tap(sign_in_taps::kGoogleRow);
    finishGoogleSignIn(false, "", "cancelled");
    // The outcome is noticed by update(), so a frame has to pass before the status changes.
    engine.stepFrames(1);
    EXPECT_EQ(status(screen)->getString(), "Google login failed. Please try again.");

    engine.tap(sign_in_taps::kGoogleRow);
    engine.stepFrames(1);
    EXPECT_EQ(status(screen)->getString(), "") << "the new attempt shows the platform's fresh status";
    finishGoogleSignIn(true, "retry-token", "ok");
    // The failed attempt sent no token, so a link request arriving now must come from the retry.
    // It also shows that the second tap set pollingDone back to false.
    awaitSent(ID_LINK_ACCOUNT_GOOGLE);

    // Makes the platform refuse to open its dialog, which takes the branch in onGoogle where
    // showGoogleSignIn() returns false.
    platform::desktop::script().googleSignInStarts = false;
    engine.tap(sign_in_taps::kGoogleRow);
    EXPECT_EQ(status(screen)->getString(), "Google sign-in error");
}

TEST_F(LinkDevicesTest, BackOpensTheHomeScreen) {
    startLinking();
    engine.tap(sign_in_taps::kBack);
    // The scene is swapped as the frame runs, so the home screen is looked for after one.
    engine.stepFrames(1);
    EXPECT_NE(current<MainMenu>(), nullptr);
}

}  // namespace
