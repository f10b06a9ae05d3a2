/*
 * Shows the splash screen and carries out the version handshake. The connection packet makes it
 * send the client's version; the server's version packet, if it fits, starts the music and
 * replaces this screen with the login. Other packets only hide the spinner.
 */
#include "shell/startup.hpp"

#include "client/global.hpp"
#include "client/screen_factory.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/semver.hpp"
#include "foundation/util_sound.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/login.hpp"
#include "ui/loading_spinner.hpp"

namespace {

constexpr float kSpinnerLift = 30;

void sendClientVersion() {
    torvinet::packet request;
    // A local copy, because the serializer takes its value by a reference it can also read into.
    SemVer version = kClientProtocolVersion;
    Serializer::version(true, request, version);
    Global::send(request);
}

// Only major and minor count: 2.3.1 fits 2.3.7, but 2.4.0 does not fit 2.3.7.
bool fitsClient(const SemVer& server) {
    return server.major == kClientProtocolVersion.major && server.minor == kClientProtocolVersion.minor;
}

}  // namespace

Startup* Startup::create() { return createScreen<Startup>(); }

bool Startup::init() {
    if (!setUp()) return false;
    // A picture or spinner that cannot be created is left out, and the screen still opens.
    if (engine::Sprite* splash = engine::Sprite::create(kSplashPicture)) {
        splash->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChild(splash);
    }
    if (LoadingSpinner* spinner = LoadingSpinner::create()) {
        spinner->setPosition(visibleSize.width / 2, visibleSize.height / 4 + kSpinnerLift);
        addChild(spinner, 0, kTagSpinner);
    }
    Util::soundPreload();
    return true;
}

void Startup::processNetwork(torvinet::packet& packet) {
    // Looked up by tag and checked, since init may have gone on without one.
    if (engine::Node* spinner = getChildByTag(kTagSpinner)) spinner->setVisible(false);
    switch (packet.id) {
        case ID_CONNECTION:
            sendClientVersion();
            return;
        case ID_PROTOCOL_VERSION: {
            SemVer server;
            Serializer::version(false, packet, server);
            // A mismatch has already brought up the error screen.
            if (!fitsClient(server)) return;
            Util::soundPlayBackgroundMusic(false);
            Global::replaceScene(Login::create());
            return;
        }
        default:
            return;
    }
}
