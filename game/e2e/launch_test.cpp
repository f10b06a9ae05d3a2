/*
 * Follows the launch from device set-up to the screen it settles on: sign-in when the server's
 * version fits, an error screen when it does not. Tests arrange the frame size, device facts or
 * server version before launching, because the launch acts on them, and store tokens only
 * afterwards. Results are read partly from the screens and partly from engine singletons such as
 * the audio engine, which records the calls made to it.
 */
#include <gtest/gtest.h>

#include "engine/services/application.hpp"
#include "engine/widgets/sprite.hpp"
#include "foundation/semver.hpp"
#include "foundation/setting.hpp"
#include "foundation/util_cards.hpp"
#include "foundation/util_sound.hpp"
#include "game/e2e/app_rig_test_support.hpp"
#include "platform/credential_storage.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"
#include "shell/error_screen.hpp"
#include "shell/login.hpp"
#include "shell/startup.hpp"

namespace {

using engine::AudioEngine;

// Decodes the first version request the server received, or gives a default version if there was
// none. The loop copies each packet because reading may change it.
SemVer versionSentBy(const testkit::ScriptedServer& server) {
    for (torvinet::packet request : server.requests()) {
        if (request.id != ID_PROTOCOL_VERSION) continue;
        SemVer sent;
        Serializer::version(false, request, sent);
        return sent;
    }
    return {};
}

// Searches the record of audio calls, so it tells whether the music was ever started, not whether
// it is playing now.
bool musicStarted() {
    for (const AudioEngine::Call& call : AudioEngine::instance().calls())
        if (call.op == AudioEngine::Op::PlayBackgroundMusic && call.file == kSoundMusic) return true;
    return false;
}

// Launched against a server that answers the version request with the version, until a
// screen of the type shows; null when none does.
template <class Screen>
Screen* launchUntil(AppRig& rig, SemVer serverVersion) {
    // Has to precede the launch so that the answer is in place when the client asks.
    rig.server.setProtocolVersion(serverVersion);
    rig.app.launch();
    return rig.waitFor<Screen>();
}

TEST(Launch, SetsUpTheDeviceAndShowsStartUpWaitingForTheConnection) {
    AppRig rig;
    // Begins without a view and with context attributes unlike the expected ones, so the checks
    // below hold only if the calls under test set both.
    rig.engine.director().setView(nullptr);
    engine::Application::setGLContextAttributes({5, 6, 5, 0, 16, 0});
    rig.app.configureGLContext();
    ASSERT_TRUE(rig.app.launch());

    const engine::GLContextAttributes expected{8, 8, 8, 8, 24, 8};
    EXPECT_EQ(engine::Application::glContextAttributes(), expected);
    EXPECT_TRUE(rig.app.isKeepScreenOn());
    EXPECT_EQ(platform::plugins::desktop::videoCalls().inits, 1);
    engine::View* view = rig.engine.director().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "zunderapp");
    EXPECT_EQ(view->getDesignResolutionSize().width, 1080);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1920);
    EXPECT_DOUBLE_EQ(rig.engine.director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(engine::FileUtils::instance().isPopupNotify());

    // Nothing had started the connection, so the launch's own foreground step did, and a
    // second start-up screen took over from the first.
    auto* startup = dynamic_cast<Startup*>(Global::getNetworkedLayer());
    ASSERT_NE(startup, nullptr);
    EXPECT_NE(startup, rig.shown());
    // The replacement shows with the next frame. Until then the networked layer is already the new
    // start-up screen while the old one is still on display.
    rig.engine.stepFrames(1);
    EXPECT_EQ(rig.shown(), startup);
    EXPECT_TRUE(rig.logged("info Startup\n")) << "the screen's class, demangled";

    auto* splash = dynamic_cast<engine::Sprite*>(startup->getChildren().front());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getPictureName(), "intro_screen.jpg");
    EXPECT_EQ(splash->getPosition(), engine::Vec2(540, 960));
    engine::Node* spinner = startup->getChildByTag(Startup::kTagSpinner);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(540, 510));
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_EQ(AudioEngine::instance().calls().front().op, AudioEngine::Op::PreloadEffect);
}

TEST(Launch, StoredSettingsReachThePlatformAndCountThisVersionsRuns) {
    AppRig rig;
    // The version becomes part of the setting's key, 2.7 giving 2.7_run, so each version has a
    // count of its own. It must be set before the launch does the counting.
    platform::desktop::deviceFacts().bundleVersion = "2.7";
    rig.app.launch();
    EXPECT_EQ(Setting::ud().getInt("2.7_run"), 1);
    Setting::setToken("launch-token");
    // Read through both interfaces to show that a token set through Setting ends up in the
    // credential storage.
    EXPECT_EQ(CredentialStorage::getToken(), "launch-token");
    EXPECT_EQ(Setting::getToken(), "launch-token");
}

TEST(Launch, VersionThatFitsLeadsFromStartUpToSignIn) {
    AppRig rig;
    // The client sends 3.1.0, as checked below, so a differing last number still counts as a fit.
    auto* startup = launchUntil<Startup>(rig, {3, 1, 4});
    ASSERT_NE(startup, nullptr);
    // The spinner goes with the first message, the connection event.
    ASSERT_TRUE(rig.pumpUntil([&] { return !startup->getChildByTag(Startup::kTagSpinner)->isVisible(); }));

    ASSERT_NE(rig.waitFor<Login>(), nullptr);
    EXPECT_EQ(versionSentBy(rig.server), (SemVer{3, 1, 0}));
    EXPECT_EQ(rig.server.requestCount(ID_PROTOCOL_VERSION), 1u);
    EXPECT_TRUE(musicStarted());
    EXPECT_EQ(rig.server.handshakeCount(), 1u);
}

// firstLines holds just the leading labels to compare; the text between them and the button
// caption is left open.
struct Mismatch {
    SemVer server;
    std::vector<std::string> firstLines;
    std::string caption;
};

class VersionMismatch : public ::testing::TestWithParam<Mismatch> {};

TEST_P(VersionMismatch, EndsInTheErrorScreenWithItsButton) {
    AppRig rig;
    auto* error = launchUntil<ErrorScreen>(rig, GetParam().server);
    ASSERT_NE(error, nullptr);
    const std::vector<std::string> texts = labelTexts(*error);
    // One more than the leading lines, for the caption. It also keeps std::equal, which is given
    // no end for the second range, from reading past the texts.
    ASSERT_GE(texts.size(), GetParam().firstLines.size() + 1);
    EXPECT_TRUE(std::equal(GetParam().firstLines.begin(), GetParam().firstLines.end(), texts.begin()));
    EXPECT_EQ(texts.back(), GetParam().caption);
    EXPECT_FALSE(musicStarted());
    // The other half of the outcome: besides showing the screen, a mismatch leaves no connection
    // open.
    EXPECT_EQ(Global::net->address(), "") << "the error screen stops the network";
}

// Measured against the client's 3.1.0: a server with a higher second number (3.2.0) or first
// number (4.0.0) asks for an update, while an older one (3.0.5) leaves only QUIT.
INSTANTIATE_TEST_SUITE_P(
    Launch, VersionMismatch,
    ::testing::Values(Mismatch{{3, 2, 0}, {"NEW VERSION READY", "WE HAVE SPECIAL UPDATES"}, "UPDATE"},
                      Mismatch{{4, 0, 0}, {"NEW VERSION READY"}, "UPDATE"},
                      Mismatch{{3, 0, 5}, {"CLIENT VERSION ERROR", "YOU HAVE CONNECTED"}, "QUIT"}));

TEST(Launch, UpdateOpensTheStorePageAndKeepsTheErrorScreen) {
    AppRig rig;
    auto* error = launchUntil<ErrorScreen>(rig, {3, 2, 0});
    ASSERT_NE(error, nullptr);
    rig.engine.tap({540, 371});
    rig.engine.stepFrames(2);
    EXPECT_EQ(rig.app.openedURLs(), std::vector<std::string>{Util::storePageURL()});
    EXPECT_EQ(rig.shown(), error);
    // Unlike QUIT, the UPDATE button leaves the application running behind the store page.
    EXPECT_FALSE(rig.engine.director().hasEnded());
}

TEST(Launch, QuitStoresTheWalletAndEndsTheApplication) {
    AppRig rig;
    ASSERT_NE(launchUntil<ErrorScreen>(rig, {3, 0, 5}), nullptr);
    // Changed in memory after the launch, so the setting can hold 4321 only if quitting writes the
    // wallet.
    Global::rws[RewardType::COINS] = 4321;
    rig.engine.tap({540, 371});
    rig.engine.stepFrames(1);
    EXPECT_TRUE(rig.engine.director().hasEnded());
    EXPECT_EQ(Setting::get(Setting::kCoins), 4321);
}

TEST(Launch, EndingTheApplicationEndsTheAudio) {
    // Drops calls recorded earlier, so the End found last comes from the GameApp that is destroyed
    // at the close of the block below.
    AudioEngine::instance().reset();
    { GameApp app; }
    ASSERT_FALSE(AudioEngine::instance().calls().empty());
    EXPECT_EQ(AudioEngine::instance().calls().back().op, AudioEngine::Op::End);
}

struct FrameCase {
    engine::Size frame;
    std::string folder;
    float contentScale;
};

// Runs the launch once for each frame and checks the search path, the scale factor and the picture
// really loaded.
class FrameSize : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameSize, ChoosesTheAssetSetByTheLargerSide) {
    AppRig rig(GetParam().frame);
    rig.app.launch();
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), std::vector<std::string>{GetParam().folder});
    EXPECT_EQ(rig.engine.director().getContentScaleFactor(), GetParam().contentScale);
    auto* startup = rig.waitFor<Startup>();
    ASSERT_NE(startup, nullptr);
    auto* splash = dynamic_cast<engine::Sprite*>(startup->getChildren().front());
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->getTexture()->path().find(GetParam().folder + "/intro_screen.jpg"), std::string::npos);
    // The smaller set is made up for by the scale factor: a picture 540 pixels wide at 0.5 still
    // measures 540 / 0.5 = 1080 units, so layouts need not know which set is in use.
    EXPECT_FLOAT_EQ(splash->getContentSize().width, 1080) << "pictures keep their design size";
}

// Orientation makes no difference: 1280 as width or as height picks qHD. The last case marks the
// boundary, since a larger side of 1281 already takes HD.
INSTANTIATE_TEST_SUITE_P(Launch, FrameSize,
                         ::testing::Values(FrameCase{{1280, 720}, "res/qHD", 0.5f},
                                           FrameCase{{720, 1280}, "res/qHD", 0.5f},
                                           FrameCase{{1920, 1080}, "res/HD", 1.0f},
                                           FrameCase{{1080, 1920}, "res/HD", 1.0f},
                                           FrameCase{{1281, 720}, "res/HD", 1.0f}));

// Zero and negative sizes count as unknown and give 256. Otherwise the size is divided by four and
// rounded down: 3000 gives 750, and 4097 gives 1024.
TEST(Launch, TextureLimitIsAQuarterOfTheMemoryOr256WhenUnknown) {
    const struct {
        int physicalMB;
        std::size_t limitMB;
    } cases[] = {{0, 256}, {-1, 256}, {3000, 750}, {4097, 1024}};
    for (const auto& c : cases) {
        // A fresh rig for each case, because the limit is set during the launch and the memory
        // size must be in place before it.
        AppRig rig;
        platform::desktop::deviceFacts().physicalMemoryMB = c.physicalMB;
        rig.app.launch();
        EXPECT_EQ(engine::TextureCache::instance().memoryLimitMB(), c.limitMB) << c.physicalMB << " MB";
    }
}

}  // namespace
