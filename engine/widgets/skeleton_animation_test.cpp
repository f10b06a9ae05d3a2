/*
 * Drives SkeletonAnimation on a clock the tests move by hand and compares the exact events it
 * reports. The fixture puts a figure into a running scene, its listener appends to heard, and
 * after() moves the clock and takes what was heard, so each expectation covers its own stretch of
 * time. A pass lasts one second, so the steps are chosen to stop short of a whole second or to
 * land on it. The last test holds its figure outside the tree first, to show that time there does
 * not count.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene.hpp"
#include "engine/widgets/skeleton_animation.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::WidgetTest;
using Type = SkeletonEvent::Type;
using Kind = SkeletonAnimationCall::Kind;

// A running avatar figure that collects what its listener hears.
class SkeletonClock : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        figure = SkeletonAnimation::create("animations/user_avatar.json", "animations/user_avatar.atlas");
        ASSERT_NE(figure, nullptr);
        figure->setListener([this](const SkeletonEvent& event) { heard.push_back(event); });
        // The scene keeps the figure alive from here on; the raw pointer alone would not hold it
        // past the frame.
        engine.runScene(figure);
    }

    // What was heard while the clock moved on, forgotten afterwards.
    std::vector<SkeletonEvent> after(double seconds) {
        engine.advance(seconds);
        // The exchange leaves heard empty, so an event is returned by one call only.
        return std::exchange(heard, {});
    }

    SkeletonAnimation* figure = nullptr;
    std::vector<SkeletonEvent> heard;
};

TEST_F(SkeletonClock, PlaysEachAnimationForItsLengthThenTheOneQueuedBehindIt) {
    figure->setSkin("black");
    figure->setAnimation(0, "bid", false);
    figure->addAnimation(0, "casual", true);
    // Half of the one-second pass: only the start is due.
    EXPECT_EQ(after(0.5), (std::vector<SkeletonEvent>{{Type::Start, 0, "bid", 0}}));
    EXPECT_EQ(figure->getCurrentAnimation(0), "bid");
    // At 1.0 s in total the pass ends, and the hand-over to the queued animation happens in the
    // same step. The pass count belongs to Complete; the other events carry 0.
    EXPECT_EQ(after(0.5), (std::vector<SkeletonEvent>{{Type::Complete, 0, "bid", 1},
                                                      {Type::End, 0, "bid", 0},
                                                      {Type::Start, 0, "casual", 0}}));
    EXPECT_EQ(figure->getCurrentAnimation(0), "casual");
    // A looping animation reports each pass with a rising count and no End, as nothing is queued
    // behind it.
    EXPECT_EQ(after(2.0), (std::vector<SkeletonEvent>{{Type::Complete, 0, "casual", 1},
                                                      {Type::Complete, 0, "casual", 2}}));
    // The log holds what was asked for, not what has played.
    EXPECT_EQ(figure->getAnimationLog(), (std::vector<SkeletonAnimationCall>{{Kind::Set, 0, "bid", false, 0},
                                                                             {Kind::Queued, 0, "casual", true, 0}}));
    EXPECT_EQ(figure->getDumpDetail(), "animations/user_avatar.json skin=black casual");
}

TEST_F(SkeletonClock, QueuedAnimationsWaitOutTheirDelayAndSetAnimationDropsTheQueue) {
    figure->setAnimation(1, "winning", false);
    figure->addAnimation(1, "casual", true, 0.5f);
    after(1.0);
    // Already current, although its start is still half a second away.
    EXPECT_EQ(figure->getCurrentAnimation(1), "casual");
    // 0.4 s of the 0.5 s delay; the next 0.1 s completes it.
    EXPECT_EQ(after(0.4), std::vector<SkeletonEvent>{});
    EXPECT_EQ(after(0.1), (std::vector<SkeletonEvent>{{Type::Start, 1, "casual", 0}}));

    // The second setAnimation drops "freeze_hurt" before it can play. The short step after it
    // discards the events of the switch.
    figure->setAnimation(1, "freeze", false);
    figure->addAnimation(1, "freeze_hurt", false);
    figure->setAnimation(1, "steal", false);
    after(0.1);
    // One completion in three seconds, and no End: without a loop or a queue the animation stays
    // on its track.
    EXPECT_EQ(after(3.0), (std::vector<SkeletonEvent>{{Type::Complete, 1, "steal", 1}}));
    EXPECT_EQ(figure->getCurrentAnimation(1), "steal");
    // Queued behind a finished animation, it starts at once.
    figure->addAnimation(1, "casual", true);
    EXPECT_EQ(after(0.1), (std::vector<SkeletonEvent>{{Type::End, 1, "steal", 0}, {Type::Start, 1, "casual", 0}}));
}

TEST_F(SkeletonClock, ClearingTracksEndsWhatPlaysAndTracksAreIndependent) {
    figure->setAnimation(0, "casual", true);
    figure->setAnimation(2, "bid", false);
    after(0.5);
    figure->clearTracks();
    // The track is empty at once, while its End event waits for the next update.
    EXPECT_EQ(figure->getCurrentAnimation(0), "");
    EXPECT_EQ(after(2.0), (std::vector<SkeletonEvent>{{Type::End, 0, "casual", 0}, {Type::End, 2, "bid", 0}}));
    // The refused call leaves no log entry, so the two earlier ones remain; clearing the tracks
    // did not remove them.
    figure->setAnimation(-1, "bid", false);
    EXPECT_EQ(figure->getAnimationLog().size(), 2u);
}

TEST_F(SkeletonClock, AListenerMayStartTheNextAnimationFromACompletion) {
    // This replaces the fixture's listener, so it has to record the events itself.
    figure->setListener([this](const SkeletonEvent& event) {
        heard.push_back(event);
        if (event.type == Type::Complete && event.animation == "buzzer") figure->setAnimation(0, "casual", true);
    });
    figure->setAnimation(0, "buzzer", false);
    // The animation set from inside the Complete call ends the old one and starts within the same
    // second, after the Complete that caused it.
    EXPECT_EQ(after(1.0), (std::vector<SkeletonEvent>{{Type::Start, 0, "buzzer", 0},
                                                      {Type::Complete, 0, "buzzer", 1},
                                                      {Type::End, 0, "buzzer", 0},
                                                      {Type::Start, 0, "casual", 0}}));
    EXPECT_EQ(after(1.0), (std::vector<SkeletonEvent>{{Type::Complete, 0, "casual", 1}}));
}

TEST_F(WidgetTest, SkeletonNeedsItsFilesAndPlaysOnlyWhileRunning) {
    // Each file is missing in turn while the other exists, so neither check can hide behind the
    // other.
    EXPECT_EQ(SkeletonAnimation::create("animations/missing.json", "animations/user_avatar.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::create("animations/user_avatar.json", "animations/missing.atlas"), nullptr);
    // Held here: a node that is in no tree lives only until the frame ends.
    RefPtr<SkeletonAnimation> figure =
        SkeletonAnimation::create("animations/user_female.json", "animations/user_female.atlas", 0.5f);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->getDataScale(), 0.5f);
    std::vector<SkeletonEvent> heard;
    figure->setListener([&](const SkeletonEvent& event) { heard.push_back(event); });
    figure->setAnimation(0, "casual", true);
    // The scene runs without the figure, so two seconds pass and its animation does not even
    // start.
    engine.runScene();
    engine.advance(2.0);
    EXPECT_TRUE(heard.empty());
    engine.director().getRunningScene()->addChild(figure.get());
    engine.advance(1.0);
    // Exactly one pass: the two seconds outside the tree were not added to its time.
    EXPECT_EQ(heard, (std::vector<SkeletonEvent>{{Type::Start, 0, "casual", 0}, {Type::Complete, 0, "casual", 1}}));
}

}  // namespace
}  // namespace engine
