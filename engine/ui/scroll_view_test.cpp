/*
 * Drives a scroll view on a running scene with simulated touches and an advanced clock, then
 * compares the inner container's position, the phases heard by probe buttons and rendered pixels.
 * Most tests use content 3000 high in a view 1000 high, so the position runs from y = -2000 at the
 * top to 0 at the bottom. Tables of cases share a body; where a view is reused, its state is set
 * again at the start of each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_fixtures_test_support.hpp"
#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::Phases;
using Direction = ScrollView::Direction;

// With the origin below, the view covers world x 100 to 700 and y 200 to 1200.
constexpr Size kViewSize{600, 1000};
constexpr Vec2 kViewOrigin{100, 200};

// Positions come out of float tweens, so they are compared within a hundredth instead of exactly.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// 600 x 1000 views at (100, 200) on a running scene. Over 600 x 3000 of content the inner
// container starts at (0, -2000), so inner y 2000..3000 shows at world y 200..1200.
class ScrollViewTest : public test::EngineTest {
protected:
    void SetUp() override { scene = engine.runScene(); }

    // The view gets its size while still empty and the content size afterwards, so it begins at
    // the top. Adding it to the running scene comes last and lets it receive touches.
    ScrollView* addView(const Size& inner, Direction direction = Direction::Vertical) {
        ScrollView* view = ScrollView::create();
        view->setDirection(direction);
        view->setContentSize(kViewSize);
        view->setPosition(kViewOrigin);
        view->setInnerContainerSize(inner);
        scene->addChild(view);
        return view;
    }

    // Each offset counts from the press and not from the offset before it. Without offsets this is
    // a plain tap.
    void drag(const Vec2& from, const std::vector<Vec2>& offsets) {
        engine.touchBegan(from);
        for (const Vec2& offset : offsets) engine.touchMoved(from + offset);
        engine.touchEnded(offsets.empty() ? from : from + offsets.back());
    }

    Scene* scene = nullptr;
};

TEST_F(ScrollViewTest, ANewViewShowsTheTopOfAContainerAtLeastAsLargeAsItself) {
    struct Case {
        std::string name;
        Direction direction;
        Size inner;
        Size expectedInner;
        Vec2 expectedPosition;
    };
    // The second case asks for less than the view in both directions and gets the view's size,
    // which leaves nothing to scroll.
    const std::vector<Case> cases{
        {"taller content", Direction::Vertical, {600, 3000}, {600, 3000}, {0, -2000}},
        {"smaller content grows to the view", Direction::Vertical, {300, 500}, {600, 1000}, {0, 0}},
        {"horizontal content starts at its left end", Direction::Horizontal, {2400, 1000}, {2400, 1000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addView(c.inner, c.direction);
        EXPECT_EQ(view->getInnerContainerSize(), c.expectedInner);
        expectNear(view->getInnerContainerPosition(), c.expectedPosition);
    }
}

TEST_F(ScrollViewTest, ResizingKeepsWhatShowsAtTheTopOfTheView) {
    ScrollView* view = ScrollView::create();
    // The content is sized while the view is still 0 x 0, which puts it at y = -3000. Giving the
    // view its height of 1000 then brings it to -2000, still at the top, so the order of the two
    // calls does not matter.
    view->setInnerContainerSize(Size(600, 3000));
    view->setContentSize(kViewSize);
    expectNear(view->getInnerContainerPosition(), {0, -2000});

    view->setInnerContainerSize(Size(600, 4000));
    expectNear(view->getInnerContainerPosition(), {0, -3000});

    // Inner y 2500 shows at the view's top; it still does once the content grows.
    view->setInnerContainerPosition(Vec2(0, -1500));
    // The content's upper edge stays 1500 above the view's: 4000 - 1500 - 1000 before, and 1000 -
    // 5000 + 1500 = -2500 afterwards.
    view->setInnerContainerSize(Size(600, 5000));
    expectNear(view->getInnerContainerPosition(), {0, -2500});
}

TEST_F(ScrollViewTest, TheInnerPositionStaysWhereTheContentCoversTheView) {
    ScrollView* view = addView(Size(600, 3000));
    // The range is y -2000 to 0. Content as wide as the view leaves x no room at all, so 50
    // becomes 0.
    const std::vector<std::pair<Vec2, Vec2>> cases{
        {{0, -700}, {0, -700}},
        {{0, 500}, {0, 0}},
        {{0, -5000}, {0, -2000}},
        {{50, -700}, {0, -700}},
    };
    for (const auto& [asked, expected] : cases) {
        SCOPED_TRACE(asked.y);
        view->setInnerContainerPosition(asked);
        expectNear(view->getInnerContainerPosition(), expected);
    }
}

TEST_F(ScrollViewTest, ScrollsToAPercentOverItsDurationOnTheInjectedClock) {
    struct Case {
        std::string name;
        Direction direction;
        Size inner;
        std::function<void(ScrollView&)> scroll;
        double duration;
        std::array<Vec2, 3> expected;  // at the start, half way, at the end
    };
    // Positions follow from the range of -2000 to 0: 50 % is -1000, with -1500 half way there. The
    // attenuated case has covered 1 - 0.5^5 = 0.96875 of the distance at half time, which leaves
    // -62.5. The horizontal range is 600 - 2400 = -1800.
    const std::vector<Case> cases{
        {"to the bottom end at constant speed", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToPercentVertical(100, 20, false); }, 20, {{{0, -2000}, {0, -1000}, {0, 0}}}},
        {"half way down", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToPercentVertical(50, 2, false); }, 2, {{{0, -2000}, {0, -1500}, {0, -1000}}}},
        {"a percent past 100 is the bottom", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToPercentVertical(250, 1, false); }, 1, {{{0, -2000}, {0, -1000}, {0, 0}}}},
        {"to the bottom in a tenth of a second", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToBottom(0.1f, false); }, 0.1, {{{0, -2000}, {0, -1000}, {0, 0}}}},
        {"back to the top", Direction::Vertical, {600, 3000},
         [](ScrollView& v) {
             // A new view is already at the top, so it is sent to the bottom first to have a way
             // to go.
             v.setInnerContainerPosition(Vec2(0, 0));
             v.scrollToTop(1, false);
         },
         1, {{{0, 0}, {0, -1000}, {0, -2000}}}},
        {"attenuated: most of the way by half time", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToPercentVertical(100, 2, true); }, 2, {{{0, -2000}, {0, -62.5f}, {0, 0}}}},
        {"horizontally to the right end", Direction::Horizontal, {2400, 1000},
         [](ScrollView& v) { v.scrollToPercentHorizontal(100, 1, false); }, 1, {{{0, 0}, {-900, 0}, {-1800, 0}}}},
        {"no duration jumps at once", Direction::Vertical, {600, 3000},
         [](ScrollView& v) { v.scrollToPercentVertical(25, 0, false); }, 0, {{{0, -1500}, {0, -1500}, {0, -1500}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addView(c.inner, c.direction);
        c.scroll(*view);
        // Checked before any time passes: a timed scroll has not moved yet, whereas one without
        // duration is already at its target.
        expectNear(view->getInnerContainerPosition(), c.expected[0]);
        engine.advance(c.duration / 2);
        expectNear(view->getInnerContainerPosition(), c.expected[1]);
        engine.advance(c.duration / 2);
        expectNear(view->getInnerContainerPosition(), c.expected[2]);
        // A further second shows that a finished scroll leaves the content where it ended.
        engine.advance(1);
        expectNear(view->getInnerContainerPosition(), c.expected[2]);
    }
}

TEST_F(ScrollViewTest, ADragPastTheThresholdCancelsAChildButtonWhileATapFiresIt) {
    ScrollView* view = addView(Size(600, 3000));
    Phases heard;
    Button* button = test::makeProbeButton(Size(200, 100), Vec2(300, 2900), heard);
    view->addChild(button);
    // The button's centre in world space: x = 100 + 300, and y = 200 + 2900 - 2000 = 1100 with the
    // content at the top.
    const Vec2 onButton(400, 1100);
    struct Case {
        std::string name;
        std::vector<Vec2> path;  // offsets from the press; the finger lifts at the last
        Phases expected;
        float contentMoved;
    };
    // The threshold is 20, so the wobble of 19 stays a press and the drag of 21 scrolls by all 21.
    // Coming back to the start returns the content to where it was, but the cancelled press is not
    // revived. The sideways move of 60 stays on the button, which is 200 wide, and adds nothing
    // along the vertical direction.
    const std::vector<Case> cases{
        {"a short tap", {}, {TouchPhase::Began, TouchPhase::Ended}, 0},
        {"a wobble within the threshold",
         {{0, ScrollView::kDragThreshold - 1}},
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended},
         0},
        {"a drag past the threshold", {{0, ScrollView::kDragThreshold + 1}}, {TouchPhase::Began, TouchPhase::Cancelled},
         ScrollView::kDragThreshold + 1},
        {"a drag that comes back over the button", {{0, 40}, {0, 0}}, {TouchPhase::Began, TouchPhase::Cancelled}, 0},
        {"a move across the direction", {{60, 0}}, {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Earlier cases may have scrolled the content, and the button has to be under the finger
        // again.
        view->setInnerContainerPosition(Vec2(0, -2000));
        drag(onButton, c.path);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(button->isPressed());
        expectNear(view->getInnerContainerPosition(), {0, -2000 + c.contentMoved});
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheClipNeverReachTheChildren) {
    ScrollView* view = addView(Size(600, 3000));
    Phases heard;
    // Straddles the view's bottom edge: world y 150..250, of which 200..250 shows.
    view->addChild(test::makeProbeButton(Size(200, 100), Vec2(300, 2000), heard));
    // World y 225 is on the visible part of the button and 175 on the part below the view. The
    // hidden part answers only while clipping is off.
    const std::vector<std::tuple<bool, Vec2, long>> cases{
        {true, {400, 225}, 1},
        {true, {400, 175}, 0},
        {false, {400, 175}, 1},
    };
    for (const auto& [clipping, at, fired] : cases) {
        SCOPED_TRACE(::testing::Message() << "clipping " << clipping << " at y " << at.y);
        heard.clear();
        view->setClippingEnabled(clipping);
        engine.tap(at);
        EXPECT_EQ(test::timesFired(heard), fired);
    }
}

TEST_F(ScrollViewTest, BounceLetsTheContentPastItsEndsAndSpringsBackOnRelease) {
    struct Case {
        std::string name;
        bool bounce;
        Vec2 fingerMove;
        float whileHeld;
        float settled;
    };
    // Moving the finger down at the top pulls the content past its end, where it follows at half
    // speed: -2000 - 200 * 0.5 = -2100. Within the range it follows fully, from -2000 to -1700.
    const std::vector<Case> cases{
        {"bouncing past the top", true, {0, -200}, -2100, -2000},
        {"stopped at the top", false, {0, -200}, -2000, -2000},
        {"a drag within range stays", true, {0, 300}, -1700, -1700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addView(Size(600, 3000));
        view->setBounceEnabled(c.bounce);
        // No button lies here, so the touch goes to the view's own listener and not through a
        // widget.
        const Vec2 start(600, 700);
        engine.touchBegan(start);
        engine.touchMoved(start + c.fingerMove);
        // Read while the finger is still down, before the release starts the spring back.
        EXPECT_NEAR(view->getInnerContainerPosition().y, c.whileHeld, 0.01f);
        engine.touchEnded(start + c.fingerMove);
        engine.advance(ScrollView::kBounceBackSeconds);
        EXPECT_NEAR(view->getInnerContainerPosition().y, c.settled, 0.01f);
        // Every case puts its view in the same place, so an old one left there would lie under the
        // next.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ATouchStopsAScrollUnderWay) {
    ScrollView* view = addView(Size(600, 3000));
    view->scrollToBottom(1, false);
    // Half the time at constant speed leaves the content at -1000, half way between -2000 and 0.
    engine.advance(0.5);
    engine.touchBegan(Vec2(600, 700));
    // Time passes both while the finger is held and after it lifts, so a scroll that was merely
    // paused, or one resumed by the release, would show.
    engine.advance(1);
    engine.touchEnded(Vec2(600, 700));
    engine.advance(1);
    expectNear(view->getInnerContainerPosition(), {0, -1000});
}

TEST_F(ScrollViewTest, ATouchDisabledViewNeitherScrollsNorSwallowsTouches) {
    Phases behindHeard, childHeard;
    // Added before the view and therefore beneath it, at a spot that no child of the view covers.
    scene->addChild(test::makeProbeButton(Size(100, 100), Vec2(600, 700), behindHeard));
    ScrollView* view = addView(Size(600, 3000));
    view->addChild(test::makeProbeButton(Size(200, 100), Vec2(300, 2900), childHeard));
    for (const bool touchEnabled : {true, false}) {
        SCOPED_TRACE(touchEnabled);
        behindHeard.clear();
        childHeard.clear();
        // The enabled round leaves the content at -1970, so it is put back before the other round.
        view->setInnerContainerPosition(Vec2(0, -2000));
        view->setTouchEnabled(touchEnabled);
        engine.tap(Vec2(600, 700));
        // An enabled view swallows the tap, while a disabled one lets it through to the button
        // behind.
        EXPECT_EQ(test::timesFired(behindHeard), touchEnabled ? 0 : 1);
        // A move of 30 exceeds the threshold yet ends on the same button, which reaches 50 above
        // its centre. The disabled view therefore lets the press fire, and the enabled one cancels
        // it and scrolls to -1970.
        drag(Vec2(400, 1100), {{0, 30}});
        EXPECT_EQ(test::timesFired(childHeard), touchEnabled ? 0 : 1);
        EXPECT_NEAR(view->getInnerContainerPosition().y, touchEnabled ? -1970 : -2000, 0.01f);
    }
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    ScrollView* view = addView(Size(600, 3000));
    Node* inner = view->getInnerContainer();
    Node* tagged = Node::create();
    Node* named = Node::create();
    // Both forms of addChild, with a tag and with a name, have to end up in the inner container,
    // and the lookups on the view have to find them there.
    view->addChild(tagged, 2, 7);
    view->addChild(named, 0, "row");
    EXPECT_EQ(tagged->getParent(), inner);
    EXPECT_EQ(tagged->getLocalZOrder(), 2);
    EXPECT_EQ(view->getChildByTag(7), tagged);
    EXPECT_EQ(view->getChildByName("row"), named);
    // The view's own list holds just the container, whatever was added to the view.
    EXPECT_EQ(view->getChildren(), std::vector<Node*>{inner});

    view->removeChild(tagged);
    EXPECT_EQ(inner->getChildren(), std::vector<Node*>{named});
    view->removeAllChildren();
    EXPECT_EQ(inner->getChildrenCount(), 0u);
    // Removing all children empties the container but must not take the container itself away.
    EXPECT_EQ(view->getChildren(), std::vector<Node*>{inner});
}

TEST_F(ScrollViewTest, DrawsItsContentOnlyInsideTheViewUnlessClippingIsOff) {
    ScrollView* view = addView(Size(600, 3000));
    DrawNode* content = DrawNode::create();
    // Fills the whole content, which at the top position spans world y -1800 to 1200.
    content->drawSolidRect(Vec2(0, 0), Vec2(600, 3000), {255, 0, 0, 255});
    view->addChild(content);
    for (const bool clipping : {true, false}) {
        SCOPED_TRACE(clipping);
        view->setClippingEnabled(clipping);
        const Image image = test::renderTree(*scene);
        const std::uint32_t outside = clipping ? test::kBackground : test::kRed;
        // The points lie inside the view, below it where content continues, and above it at y
        // 1250, where the content has ended and the background shows with or without clipping.
        test::expectColours(image, {{400, 700, test::kRed}, {400, 150, outside}, {400, 1250, test::kBackground}});
    }
}

}  // namespace
}  // namespace engine
