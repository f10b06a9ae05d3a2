/*
 * Checks that the desktop services answer according to their scripts, and only once the
 * main-thread queue is drained. The tests share the services' process-wide state, so the fixture
 * resets it around each one. A typical test sets the script and listener, makes a request, drains
 * the queue and compares what a recording listener wrote down as text.
 */
#include "platform/plugins/desktop_plugins.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/main_thread_queue.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "platform/plugins/push_notifications.hpp"
#include "platform/plugins/rewarded_video.hpp"

namespace {

using platform::plugins::desktop::pushCalls;
using platform::plugins::desktop::pushScript;
using platform::plugins::desktop::videoCalls;
using platform::plugins::desktop::videoScript;

// Stands in for the engine's next frame.
void runMainThreadQueue() { engine::MainThreadQueue::instance().drain(); }

class PluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Draining comes before the reset because a reset leaves the queue alone: a callback left
        // by an earlier test would otherwise reach this test's listener.
        runMainThreadQueue();
        platform::plugins::desktop::reset();
    }
    // The listeners are locals of the test bodies and are gone by now, so the stored pointers must
    // not outlive them.
    void TearDown() override { platform::plugins::desktop::reset(); }
};

struct RecordingPushListener : PushNotificationListener {
    void onIdsAvailable(const std::string& userId, const std::string& pushToken) override {
        ids.push_back(userId + "/" + pushToken);
    }
    std::vector<std::string> ids;
};

TEST_F(PluginsTest, PushIdsArriveThroughTheListenerWithTheNextMainThreadRun) {
    RecordingPushListener listener;
    pushScript().userId = "u-1";
    pushScript().pushToken = "tok";
    PushNotifications::init();
    PushNotifications::setListener(&listener);
    PushNotifications::requestIds();
    // Still empty because the answer has only been queued.
    EXPECT_TRUE(listener.ids.empty());
    runMainThreadQueue();
    EXPECT_EQ(listener.ids, std::vector<std::string>{"u-1/tok"});
    EXPECT_EQ(pushCalls().inits, 1);
    EXPECT_EQ(pushCalls().idRequests, 1);
}

TEST_F(PluginsTest, PushIdsAreNotDeliveredWithoutInitialisationScriptOrListener) {
    RecordingPushListener listener;
    PushNotifications::setListener(&listener);
    // Refused on the spot, so nothing is queued and the later init does not bring this request
    // back.
    PushNotifications::requestIds();
    runMainThreadQueue();
    EXPECT_TRUE(listener.ids.empty()) << "not initialised";

    PushNotifications::init();
    pushScript().answersIds = false;
    PushNotifications::requestIds();
    runMainThreadQueue();
    EXPECT_TRUE(listener.ids.empty()) << "script answers nothing";

    pushScript().answersIds = true;
    // This request is accepted and its answer queued; the listener is removed before the drain,
    // which shows that the lookup happens at delivery.
    PushNotifications::requestIds();
    PushNotifications::setListener(nullptr);
    runMainThreadQueue();
    EXPECT_TRUE(listener.ids.empty()) << "listener removed before the answer ran";
}

struct RecordingVideoListener : RewardedVideoListener {
    void onAdAction(const std::string& adName, const std::string& placement, AdAction action) override {
        events.push_back(adName + " " + placement + " " + std::string(adActionName(action)));
    }
    void onRewardAction(const std::string& adName, const std::string& placement, float amount,
                        bool success) override {
        events.push_back(adName + " " + placement + " reward " + std::to_string(amount) + (success ? " ok" : " failed"));
    }
    std::vector<std::string> events;
};

TEST_F(PluginsTest, VideoPlaysReportStartRewardAndFinishOrAFailedLoad) {
    struct Case {
        bool initialised;
        bool available;
        bool success;
        std::vector<std::string> expected;
    };
    // The last two rows differ in cause but not in result: a missing video and a missing init both
    // give a single LOAD_FAILED, with no reward even though the script's success is true.
    const std::vector<Case> cases = {
        {true, true, true, {"ad P STARTED", "ad P reward 24.900000 ok", "ad P FINISHED"}},
        {true, true, false, {"ad P STARTED", "ad P reward 24.900000 failed", "ad P FINISHED"}},
        {true, false, true, {"ad P LOAD_FAILED"}},
        {false, true, true, {"ad P LOAD_FAILED"}},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per row, so each row clears the init flag, the recorded
        // placements and the pointer to the previous row's listener itself.
        platform::plugins::desktop::reset();
        RecordingVideoListener listener;
        // The amount 24.9f appears as 24.900000 in the expected text because std::to_string prints
        // six decimals.
        videoScript() = {c.available, "ad", 24.9f, c.success};
        if (c.initialised) RewardedVideo::init();
        RewardedVideo::setListener(&listener);
        RewardedVideo::playAd("P");
        EXPECT_TRUE(listener.events.empty());
        runMainThreadQueue();
        EXPECT_EQ(listener.events, c.expected) << "initialised " << c.initialised << " available " << c.available;
        EXPECT_EQ(videoCalls().placementsPlayed, std::vector<std::string>{"P"});
    }
}

TEST_F(PluginsTest, FiredCallbacksReachTheListenerOfTheMomentTheyRunOrAreDropped) {
    using platform::plugins::desktop::fireAdAction;
    using platform::plugins::desktop::fireRewardAction;
    LogCapture log;
    RecordingVideoListener first;
    RecordingVideoListener second;
    RewardedVideo::setListener(&first);
    fireAdAction("n", "P", AdAction::LOAD_FAILED);
    fireRewardAction("n", "P", 3.5f, false);
    // Both callbacks were posted while the first listener was set, yet the second one receives
    // them.
    RewardedVideo::setListener(&second);
    runMainThreadQueue();
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (std::vector<std::string>{"n P LOAD_FAILED", "n P reward 3.500000 failed"}));

    fireRewardAction("n", "P", 1, true);
    fireAdAction("n", "P", AdAction::FINISHED);
    RewardedVideo::setListener(nullptr);
    runMainThreadQueue();
    // Still the two events from before: the later pair was dropped, leaving one log line for each
    // kind of callback.
    EXPECT_EQ(second.events.size(), 2u);
    EXPECT_NE(log.text().find("info Rewarded-video reward dropped: no listener"), std::string::npos);
    EXPECT_NE(log.text().find("info Rewarded-video action dropped: no listener"), std::string::npos);
}

TEST(AdActionNameTest, NamesEveryActionAndMarksOthersUnknown) {
    EXPECT_EQ(adActionName(AdAction::LOADED), "LOADED");
    EXPECT_EQ(adActionName(AdAction::LOAD_FAILED), "LOAD_FAILED");
    EXPECT_EQ(adActionName(AdAction::STARTED), "STARTED");
    EXPECT_EQ(adActionName(AdAction::FINISHED), "FINISHED");
    // No enumerator has the value 9, but the enum's fixed underlying type makes the cast well
    // defined.
    EXPECT_EQ(adActionName(static_cast<AdAction>(9)), "UNKNOWN");
}

}  // namespace
