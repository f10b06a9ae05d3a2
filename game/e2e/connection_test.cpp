/*
 * Drives the whole client against a scripted server and checks what the player sees when a
 * connection cannot be made, is refused, drops, goes silent or outlasts a stay in the background.
 * The fixture gives each test its own rig; a test then upsets the network through the server, the
 * clock or the static host and port of Network, and waits for the screen that results. The host or
 * port has to be changed before the connect that is meant to use it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/e2e/app_rig_test_support.hpp"
#include "protocol/message_id.hpp"
#include "shell/error_screen.hpp"
#include "shell/login.hpp"
#include "shell/startup.hpp"

namespace {

// Centre of the error screen's button; the same point serves for RECONNECT and QUIT.
const engine::Vec2 kButton{540, 371};

// A port that was free a moment ago: bound, read back and released.
std::uint16_t unusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave the port at 0, which makes bind pick a free one; getsockname then reads
    // back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname takes this as the size of the buffer and writes back the size it used, so it
    // must be set beforehand.
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// An error screen's title and button caption.
struct Shown {
    std::string title;
    std::string caption;
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print as readable text, such as LOST CONNECTION / RECONNECT.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.title << " / " << shown.caption;
}

// Waits for the error screen and keeps its first and last label, the title and the button caption;
// the labels between are body text. Without an error screen the result is blank, so the caller's
// comparison fails instead of a null being followed.
Shown errorShown(AppRig& rig) {
    auto* error = rig.waitFor<ErrorScreen>();
    if (!error) return {};
    const std::vector<std::string> texts = labelTexts(*error);
    return {texts.front(), texts.back()};
}

class Connection : public ::testing::Test {
protected:
    // Goes as far as the sign-in screen, which means the version exchange is over; no account
    // signs in.
    void signIn() {
        rig.app.launch();
        ASSERT_NE(rig.waitFor<Login>(), nullptr);
    }

    AppRig rig;
};

TEST_F(Connection, ServerClosingShowsLostConnectionAndReconnectStartsAgain) {
    signIn();
    rig.server.closeConnections();
    EXPECT_EQ(errorShown(rig), (Shown{"LOST CONNECTION", "RECONNECT"}));
    EXPECT_EQ(Global::net->address(), "");

    // A second tap before the screen goes starts nothing more.
    rig.engine.tap(kButton);
    // The checks below prove this tap idle: a second reconnect would push the handshakes and
    // version requests past 2, one from the launch and one from the first tap.
    rig.engine.tap(kButton);
    EXPECT_NE(dynamic_cast<Startup*>(Global::getNetworkedLayer()), nullptr);
    ASSERT_NE(rig.waitFor<Login>(), nullptr) << "the version exchange runs again";
    EXPECT_EQ(rig.server.handshakeCount(), 2u);
    EXPECT_EQ(rig.server.connectedCount(), 1u);
    EXPECT_EQ(rig.server.requestCount(ID_PROTOCOL_VERSION), 2u);
}

TEST_F(Connection, ReconnectThatCannotResolveTheServerEndsInConnectionFailed) {
    signIn();
    rig.server.closeConnections();
    ASSERT_EQ(errorShown(rig), (Shown{"LOST CONNECTION", "RECONNECT"}));
    // Changed only once the first connection has worked, so it is the reconnect that fails to
    // resolve.
    Network::kConnStr = "no such host";
    rig.engine.tap(kButton);
    EXPECT_EQ(errorShown(rig), (Shown{"CONNECTION FAILED", "QUIT"}));
    rig.engine.tap(kButton);
    rig.engine.stepFrames(1);
    EXPECT_TRUE(rig.engine.director().hasEnded());
}

TEST_F(Connection, TouchThatIsCancelledOnTheButtonDoesNothing) {
    signIn();
    rig.server.closeConnections();
    auto* error = rig.waitFor<ErrorScreen>();
    ASSERT_NE(error, nullptr);
    rig.engine.touchBegan(kButton);
    rig.engine.touchCancelled(kButton);
    // The first touch is cancelled on the button; this one begins there but ends far above it, at
    // height 1200 against 371. Neither may count as a tap.
    rig.engine.touchBegan(kButton);
    rig.engine.touchEnded({540, 1200});
    rig.engine.stepFrames(2);
    EXPECT_EQ(rig.shown(), error);
    EXPECT_EQ(Global::net->address(), "");
    EXPECT_EQ(rig.server.handshakeCount(), 1u);
}

TEST_F(Connection, LaunchThatCannotResolveTheServerShowsConnectionFailed) {
    Network::kConnStr = "no such host";
    rig.app.launch();
    EXPECT_EQ(errorShown(rig), (Shown{"CONNECTION FAILED", "QUIT"}));
}

TEST_F(Connection, RefusedConnectionIsReportedAsLost) {
    // A connect to loopback completes in a later poll, so a port with nobody listening
    // looks like a connection that was lost.
    Network::kServerPort = unusedLoopbackPort();
    rig.app.launch();
    EXPECT_EQ(errorShown(rig), (Shown{"LOST CONNECTION", "RECONNECT"}));
}

TEST_F(Connection, ThirtySecondsOfSilenceShowBadConnection) {
    signIn();
    rig.server.setSilent(true);
    // 29 seconds are still within the limit; the 2 added below make 31 and cross it.
    rig.engine.clock().advance(29);
    rig.pump();
    EXPECT_NE(dynamic_cast<Login*>(Global::getNetworkedLayer()), nullptr);
    rig.engine.clock().advance(2);
    EXPECT_EQ(errorShown(rig), (Shown{"OOPS, BAD CONNECTION", "RECONNECT"}));
    EXPECT_EQ(Global::net->address(), "");
}

TEST_F(Connection, LongBackgroundRestartsAtStartUpAndShortOneKeepsTheScreen) {
    signIn();
    // The launch counts as the first run and each return to the foreground adds one, hence 2 and 3
    // further down.
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 1);
    // Kept to compare by identity: the same pointer after the short stay means the screen was not
    // rebuilt.
    auto* login = rig.waitFor<Login>();

    rig.app.enterBackground();
    EXPECT_FALSE(rig.engine.director().isAnimating());
    rig.passTimeInBackground(60);
    rig.app.enterForeground();
    rig.pump();
    EXPECT_EQ(rig.shown(), login) << "the connection survived";
    EXPECT_EQ(rig.server.handshakeCount(), 1u);
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 2);

    rig.app.enterBackground();
    // Long enough for the connection to be closed while still in the background, unlike the 60
    // seconds above, so the return has to begin again at the start-up screen.
    rig.passTimeInBackground(121);
    EXPECT_EQ(Global::net->address(), "") << "the network service closed it";
    rig.app.enterForeground();
    EXPECT_NE(rig.waitFor<Startup>(), nullptr);
    EXPECT_NE(rig.waitFor<Login>(), nullptr);
    EXPECT_EQ(rig.server.handshakeCount(), 2u);
    EXPECT_EQ(Setting::getTimesThisVersionRun(), 3);
}

TEST_F(Connection, BackgroundKeepsTheWallet) {
    signIn();
    Global::rws[RewardType::STACKS] = 77;
    rig.app.enterBackground();
    EXPECT_EQ(Setting::get(Setting::kCash), 77);
    // Clearing the live value shows that the return to the foreground loads the wallet from the
    // settings; without this line the last check would pass even if nothing were loaded.
    Global::rws[RewardType::STACKS] = 0;
    rig.app.enterForeground();
    EXPECT_EQ(Global::rws[RewardType::STACKS], 77);
}

}  // namespace
