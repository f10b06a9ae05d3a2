/*
 * Exercises the session state and screen switching that Global holds for the whole client. The
 * cache tests move the wallet and push id through the settings store; the screen tests replace,
 * push and pop test screens and compare the current layer with what the director shows. Global
 * changes its current layer at once, but the director swaps scenes on a frame, so those tests step
 * the engine before looking at the shown screen.
 */
#include "client/global.hpp"

#include <gtest/gtest.h>

#include "client/global_test_support.hpp"
#include "engine/director.hpp"
#include "engine/ref.hpp"
#include "foundation/analytics.hpp"
#include "protocol/message_id.hpp"

namespace {

using GlobalTest = SessionTest;

// Gives null unless the running scene has exactly one child, so a screen left behind by an earlier
// switch makes the comparison fail too.
engine::Node* shownScreen(engine::test::EngineHarness& engine) {
    auto* scene = engine.director().getRunningScene();
    return scene && scene->getChildrenCount() == 1 ? scene->getChildren().front() : nullptr;
}

TEST_F(GlobalTest, FirstRunCacheIsEmptyWallet) {
    Global::getCache();
    EXPECT_EQ(Global::rws, (Rewards{{RewardType::TROPHIES, 0}, {RewardType::COINS, 0}, {RewardType::STACKS, 0}}));
    EXPECT_EQ(Global::push_notif_id, "");
}

TEST_F(GlobalTest, CacheKeepsTrophiesCoinsStacksAndPushIdButNotTickets) {
    Global::rws = {{RewardType::TROPHIES, 450}, {RewardType::COINS, 1200}, {RewardType::TICKETS, 3}};
    Global::push_notif_id = "device-7";
    Global::setCache();
    // The same file is opened again and the fields in memory are changed, so the values expected
    // below have to come from the store.
    Setting::ud().open(dir / "store.kv");
    // Tickets are not cached: the 3 held during setCache is lost, and this 1 must survive
    // getCache, which sets only trophies, coins and stacks.
    Global::rws = {{RewardType::TICKETS, 1}};
    Global::push_notif_id.clear();

    Global::getCache();
    EXPECT_EQ(Global::rws, (Rewards{{RewardType::TROPHIES, 450},
                                    {RewardType::COINS, 1200},
                                    {RewardType::STACKS, 0},
                                    {RewardType::TICKETS, 1}}));
    EXPECT_EQ(Global::push_notif_id, "device-7");
}

// An empty id in memory means that none has arrived in this session, so setCache must not wipe one
// stored earlier.
TEST_F(GlobalTest, EmptyPushIdLeavesTheStoredOne) {
    Setting::set(Setting::kPushNotifID, "kept");
    Global::setCache();
    EXPECT_EQ(Setting::get(Setting::kPushNotifID), "kept");
}

TEST_F(GlobalTest, UpdateRewardsOverwritesOnlyTheTypesGiven) {
    Global::rws = {{RewardType::TROPHIES, 10}, {RewardType::COINS, 3}};
    Global::updateRewards({{RewardType::COINS, 500}});
    EXPECT_EQ(Global::rws, (Rewards{{RewardType::TROPHIES, 10}, {RewardType::COINS, 500}}));
}

TEST_F(GlobalTest, GetInstanceMakesOneObjectWithItsTickAndTheAnalyticsContext) {
    Global* first = Global::getInstance();
    EXPECT_EQ(Global::getInstance(), first);
    EXPECT_TRUE(engine.director().getScheduler()->isUpdateScheduled(first));

    // These values are set after getInstance has installed the context, so the context has to
    // follow Global's present state and not a copy from its creation.
    Global::user.id = 42;
    Global::rws = {{RewardType::COINS, 9}};
    Global::activeSport = Sport::NFL;
    const auto& context = Analytics::context();
    EXPECT_EQ(context.userId(), 42);
    EXPECT_EQ(context.wallet(), Global::rws);
    EXPECT_EQ(context.activeSport(), Sport::NFL);
    EXPECT_EQ(context.deviceModel(), platform::desktop::deviceFacts().deviceModel);

    Global::reset();
    // The pointer serves only as a key for the scheduler here; after reset the tick must no longer
    // be registered under it.
    EXPECT_FALSE(engine.director().getScheduler()->isUpdateScheduled(first));
    EXPECT_EQ(Global::user.id, 0);
}

TEST_F(GlobalTest, ReplaceSceneEndsTheOutgoingScreenAndShowsTheNextOnTheNextFrame) {
    auto* first = startWith(TestScreen::create("first"));
    auto* next = TestScreen::create("next");
    Global::replaceScene(next);
    // The outgoing screen is ended inside the call, before any frame has run.
    EXPECT_EQ(first->deinitCalls, 1);
    EXPECT_EQ(Global::getNetworkedLayer(), next);
    engine.stepFrames(1);
    EXPECT_EQ(shownScreen(engine), next);
    EXPECT_EQ(next->deinitCalls, 0);
}

TEST_F(GlobalTest, SecondReplaceInOneFrameEndsTheFirstNewScreenUnshown) {
    startWith(TestScreen::create("first"));
    // The RefPtr keeps this screen alive after the second replace drops it, so its counters can
    // still be read.
    engine::RefPtr<TestScreen> unshown = TestScreen::create("unshown");
    auto* last = TestScreen::create("last");
    Global::replaceScene(unshown.get());
    Global::replaceScene(last);
    engine.stepFrames(1);
    EXPECT_EQ(unshown->deinitCalls, 1);
    EXPECT_FALSE(unshown->isRunning());
    EXPECT_EQ(shownScreen(engine), last);
    EXPECT_EQ(Global::getNetworkedLayer(), last);
}

// A refused call must have no side effects: the current layer, the shown scene and the deinit
// count stay as they were, and each call leaves its own error in the log.
TEST_F(GlobalTest, NullScreenIsRefusedAndTheCurrentScreenStays) {
    auto* first = startWith(TestScreen::create("first"));
    Global::replaceScene(nullptr);
    Global::pushScene(nullptr);
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), first);
    EXPECT_EQ(shownScreen(engine), first);
    EXPECT_EQ(first->deinitCalls, 0);
    EXPECT_NE(log.text().find("error Global::replaceScene without a screen"), std::string::npos);
    EXPECT_NE(log.text().find("error Global::pushScene without a screen"), std::string::npos);
}

TEST_F(GlobalTest, PushedScreenIsCurrentUntilPoppedWithoutEndingTheOneBelow) {
    auto* below = startWith(TestScreen::create("below"));
    auto* pushed = TestScreen::create("pushed");
    Global::pushScene(pushed);
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), pushed);
    // previousLayer remembers the covered screen, which popScene makes current again. That screen
    // must not be ended by the push, since it will be used again.
    EXPECT_EQ(Global::previousLayer, below);
    EXPECT_EQ(shownScreen(engine), pushed);
    EXPECT_EQ(below->deinitCalls, 0);

    Global::popScene();
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), below);
    EXPECT_EQ(shownScreen(engine), below);
}

TEST_F(GlobalTest, SendLogsTheMessageNameAndGoesThroughTheNetwork) {
    // This Network was never started and has no client, so its error in the log proves that the
    // packet reached it, and that the name was logged first.
    Network idle;
    Global::net = &idle;
    torvinet::packet home;
    home.id = ID_HOME;
    Global::send(home);
    EXPECT_NE(log.text().find("info Sending ID_HOME\nerror Network::send with no client!"), std::string::npos);
}

TEST_F(GlobalTest, QuitStoresTheCacheAndEndsTheEngine) {
    Global::rws = {{RewardType::COINS, 77}};
    Global::quit();
    // The director is asked whether it has ended only after one more frame has run.
    engine.stepFrames(1);
    EXPECT_EQ(Setting::get(Setting::kCoins), 77);
    EXPECT_TRUE(engine.director().hasEnded());
}

}  // namespace
