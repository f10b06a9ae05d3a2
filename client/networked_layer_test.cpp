/*
 * Follows screens from set-up to destruction, using LayerTestScreen and the session fixture.
 * Frames are stepped by hand, so each test decides when an autoreleased screen is freed. Results
 * are read from the log, the Global pointers and a destruction counter, which lives outside the
 * screen so that it can be read once the screen is gone.
 */
#include "client/networked_layer.hpp"

#include <gtest/gtest.h>

#include "client/global_test_support.hpp"
#include "client/screen_factory.hpp"
#include "protocol/message_id.hpp"
#include "protocol/serializer_messages_account.hpp"

// At file scope, so the log shows the bare class name.
class LayerTestScreen : public NetworkedLayer {
public:
    static LayerTestScreen* create(bool setUpSucceeds = true, int* destroyed = nullptr) {
        return createScreen<LayerTestScreen>(setUpSucceeds, destroyed);
    }

    using NetworkedLayer::init;
    bool init(bool setUpSucceeds, int* destroyed) {
        // Stored before set-up can fail, so the destruction of a failed screen is counted too.
        destroyedCount = destroyed;
        // The base set-up runs even when failure is requested, so the failed screen has already
        // added its key listener and logged its name.
        return setUp() && setUpSucceeds;
    }
    void processNetwork(torvinet::packet&) override {}

    void watchTeamMembers() {
        // The closure captures this and would dangle after the screen's end if the base destructor
        // did not call forget.
        Global::notifMgr.setMemberStatusCallback(this, [this](std::int32_t id, bool) { lastMember = id; });
    }

    int lastMember = 0;

private:
    ~LayerTestScreen() override {
        if (destroyedCount) ++*destroyedCount;
    }

    int* destroyedCount = nullptr;
};

namespace {

using NetworkedLayerTest = SessionTest;

TEST_F(NetworkedLayerTest, SetUpKeepsTheVisibleSizeAndLogsTheScreenClass) {
    auto* screen = LayerTestScreen::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getVisibleSize().width, 1080);
    EXPECT_EQ(screen->getVisibleSize().height, 1920);
    EXPECT_EQ(log.text(), "info LayerTestScreen\n");
    EXPECT_FALSE(screen->acceptGlobalMessages());
}

TEST_F(NetworkedLayerTest, FactoryHandsTheScreenToTheEngineOrDestroysAFailedOne) {
    int destroyed = 0;
    EXPECT_EQ(LayerTestScreen::create(false, &destroyed), nullptr);
    EXPECT_EQ(destroyed, 1);

    auto* screen = LayerTestScreen::create(true, &destroyed);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getReferenceCount(), 1u);
    engine.stepFrames(1);
    EXPECT_EQ(destroyed, 2) << "an autoreleased screen nobody kept goes with the frame";
}

TEST_F(NetworkedLayerTest, BackKeyWithoutACurrentScreenIsOnlyLogged) {
    engine.runScene(LayerTestScreen::create());
    // Set-up has already logged the class name, so later checks compare only what follows this
    // text.
    const std::string before = log.text();
    engine.keyReleased(engine::KeyCode::None);
    EXPECT_EQ(log.text(), before);
    engine.pressBack();
    EXPECT_EQ(log.text().substr(before.size()), "info Back button without active networked layer\n");
}

TEST_F(NetworkedLayerTest, EndedScreenTakesItsCallbackAndItsPlaceInTheSessionWithIt) {
    auto* leaving = LayerTestScreen::create();
    leaving->watchTeamMembers();
    Global::getInstance();
    Global::setNetworkedLayer(leaving);
    engine.runScene(leaving);
    // A push and pop leave it remembered as the screen below.
    Global::pushScene(LayerTestScreen::create());
    engine.stepFrames(1);
    Global::popScene();
    engine.stepFrames(1);
    EXPECT_EQ(Global::previousLayer, leaving);

    Global::replaceScene(LayerTestScreen::create());
    engine.stepFrames(1);
    // Replacing the scene has freed the leaving screen, whose destructor emptied both the callback
    // and previousLayer.
    EXPECT_FALSE(Global::notifMgr.memberStatusCallback);
    EXPECT_EQ(Global::previousLayer, nullptr);

    torvinet::packet online;
    Notification n{NotificationType::MEMBER_ONLINE, 5};
    Serializer::notification(true, online, n);
    // Would run a closure on the freed screen if the callback were still installed.
    Global::processPackets({online});
    Global::popScene();
    EXPECT_EQ(Global::getNetworkedLayer(), nullptr);
}

TEST_F(NetworkedLayerTest, CurrentScreenThatIsFreedIsNoLongerCurrent) {
    // Nothing runs or keeps this screen, so the next frame frees it while it is still the
    // session's current one.
    Global::setNetworkedLayer(LayerTestScreen::create());
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), nullptr);
    Global::processPackets({makePacket(ID_HOME, {})});
    EXPECT_NE(log.text().find("Had message to send to networked layer but none exists!"), std::string::npos);
}

}  // namespace
