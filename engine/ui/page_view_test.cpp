/*
 * Checks a three-page row through simulated touches, the engine's clock and rendered images. The
 * fixture runs the view on a scene, so a swipe reaches it as a finger's would. Index changes are
 * asserted straight after the finger lifts, while positions are asserted only once the turn's time
 * has been advanced. Pages, their order and the inner container are checked together, because the
 * container's width and position follow from the page count and the current index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/page_view.hpp"
#include "engine/ui/ui_fixtures_test_support.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

using test::Phases;

constexpr float kWidth = 1080;
constexpr float kSwipe = PageView::kSwipeDistance;

// Three pages in a 1080 x 800 page view at (0, 400): page i covers inner x from 1080 i.
class PageViewTest : public test::EngineTest {
protected:
    // The view has its size before the pages arrive, and it covers world y 400 to 1200. The middle
    // page is a Widget so that a page with another anchor than a plain Node's is laid out as well.
    void SetUp() override {
        view = PageView::create();
        view->setContentSize(Size(kWidth, 800));
        view->setPosition(0, 400);
        for (int i = 0; i < 3; ++i) view->addPage(i == 1 ? Widget::create() : Node::create());
        scene = engine.runScene(view);
    }

    // The whole distance comes in a single move and the finger lifts where that move ended, so the
    // drag measured at release is exactly dx.
    void swipe(const Vec2& from, float dx) {
        engine.touchBegan(from);
        engine.touchMoved(from + Vec2(dx, 0));
        engine.touchEnded(from + Vec2(dx, 0));
    }

    PageView* view = nullptr;
    Scene* scene = nullptr;
};

TEST_F(PageViewTest, PagesAreViewSizedAndSideBySideInTheInnerContainer) {
    const std::vector<Node*> pages = view->getPages();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i]->getParent(), view->getInnerContainer());
        // The middle page is a centre-anchored widget: its box, not its position, starts there.
        EXPECT_EQ(pages[i]->getBoundingBox(), Rect(kWidth * float(i), 0, kWidth, 800));
    }
    EXPECT_EQ(view->getInnerContainerSize(), Size(3 * kWidth, 800));
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(PageViewTest, RefusedPagesLeaveTheRowAsItWas) {
    const std::vector<Node*> pages = view->getPages();
    // One node for each reason to refuse: null, a page that already has a parent, and the scene
    // that holds the view.
    for (Node* refused : {static_cast<Node*>(nullptr), pages[0], static_cast<Node*>(scene)}) {
        view->addPage(refused);
        EXPECT_EQ(view->getPages(), pages);
        EXPECT_EQ(view->getInnerContainerSize(), Size(3 * kWidth, 800));
    }
}

TEST_F(PageViewTest, ASwipePastTheThresholdTurnsThePageAndAShorterOneStays) {
    struct Case {
        std::string name;
        int startPage;
        float dx;
        int expectedPage;
    };
    // With a swipe distance of 100 the middle cases move 99 and 101, one on either side of the
    // limit. The last two swipe far enough but have no page to turn to.
    const std::vector<Case> cases{
        {"left, just short", 1, -(kSwipe - 1), 1},
        {"left, just past", 1, -(kSwipe + 1), 2},
        {"right, just short", 1, kSwipe - 1, 1},
        {"right, just past", 1, kSwipe + 1, 0},
        {"right from the first page", 0, 300, 0},
        {"left from the last page", 2, -300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Jumps without animation, so each case starts from a settled page whatever the one before
        // it left.
        view->setCurrentPageIndex(c.startPage);
        swipe(Vec2(540, 800), c.dx);
        EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
        // The index has already changed here, but the container still has to travel; page 2
        // settles at x = -2160.
        engine.advance(PageView::kPageTurnSeconds);
        EXPECT_NEAR(view->getInnerContainerPosition().x, -kWidth * float(c.expectedPage), 0.01f);
    }
}

TEST_F(PageViewTest, SwipingOverACardCancelsItsPressWhileATapFiresIt) {
    Phases heard;
    // With page 1 showing, the button's centre lies at world (540, 400 + 400), which is where the
    // touches below go down.
    view->getPages()[1]->addChild(test::makeProbeButton(Size(200, 300), Vec2(540, 400), heard));
    view->setCurrentPageIndex(1);
    engine.tap(Vec2(540, 800));
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Ended}));

    heard.clear();
    swipe(Vec2(540, 800), -300);
    // No Moved is heard: the first move already exceeds the drag threshold, so the press is
    // cancelled instead of being passed the move.
    EXPECT_EQ(heard, (Phases{TouchPhase::Began, TouchPhase::Cancelled}));
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(PageViewTest, SettingTheCurrentPageShowsItAtOnce) {
    // The cases run in order and lean on one another: 5 and -1 are ignored, so the page stays at
    // the 0 that was set just before them.
    const std::vector<std::pair<int, int>> cases{{2, 2}, {0, 0}, {5, 0}, {-1, 0}, {1, 1}};
    for (const auto& [asked, expected] : cases) {
        SCOPED_TRACE(asked);
        view->setCurrentPageIndex(asked);
        EXPECT_EQ(view->getCurrentPageIndex(), expected);
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-kWidth * float(expected), 0));
    }
}

TEST_F(PageViewTest, TheIndicatorShowsTheCurrentPageInTheSelectedColour) {
    // Red, green, blue and alpha take one byte each, so 234, 44, 4 at full opacity reads ea 2c 04
    // ff.
    const std::uint32_t selected = 0xea2c04ff;
    const std::uint32_t other = 0xa6a6a6ff;
    view->setIndicatorPosition(Vec2(0.5f, 0.05f));
    view->setIndicatorSelectedIndexColor(Color3B{234, 44, 4});
    auto dotAt = [this](int page) { return view->convertToWorldSpace(view->getIndicatorDotCentre(page)); };
    // The centre of the row is 0.5 * 1080 = 540 across and 400 + 0.05 * 800 = 440 up. With three
    // pages the middle dot sits exactly there.
    EXPECT_EQ(dotAt(1), Vec2(540, 440));
    EXPECT_EQ(dotAt(0), Vec2(540 - PageView::kIndicatorDotSpacing, 440));

    // The pages draw nothing, so the background shows at the dot's place until the indicator is
    // enabled.
    EXPECT_EQ(test::colourAt(test::renderTree(*scene), 540, 440), test::kBackground);
    view->setIndicatorEnabled(true);
    for (int current = 0; current < 3; ++current) {
        SCOPED_TRACE(current);
        view->setCurrentPageIndex(current);
        const Image image = test::renderTree(*scene);
        for (int page = 0; page < 3; ++page) {
            const Vec2 dot = dotAt(page);
            EXPECT_EQ(test::colourAt(image, dot.x, dot.y), page == current ? selected : other) << "dot " << page;
        }
    }
}

TEST_F(PageViewTest, OtherChildrenShareTheInnerContainerAndRemovedPagesLeaveTheRow) {
    Node* highlight = Node::create();
    // Inner coordinates: once page 1 shows, the container sits at x = -1080, which puts the node
    // at world x 1230 - 1080 = 150 and y 400 + 600 = 1000.
    highlight->setPosition(kWidth + 150, 600);
    view->addChild(highlight, -1);
    view->setCurrentPageIndex(1);
    EXPECT_EQ(highlight->getParent(), view->getInnerContainer());
    EXPECT_EQ(highlight->convertToWorldSpace(Vec2()), Vec2(150, 1000));
    EXPECT_EQ(view->getPageCount(), 3u);

    Node* last = view->getPages()[2];
    // The page is removed through the node itself and not through the view, so the row must learn
    // of it from the inner container. The former last page then moves from x = 2160 to 1080.
    view->getPages()[0]->removeFromParent();
    ASSERT_EQ(view->getPageCount(), 2u);
    EXPECT_EQ(view->getPages()[1], last);
    EXPECT_EQ(last->getBoundingBox().origin, Vec2(kWidth, 0));
    EXPECT_EQ(view->getInnerContainerSize(), Size(2 * kWidth, 800));

    // Only the first of these two removals may shorten the row, since the highlight never was a
    // page. Index 1 has no page any more, so the view falls back to page 0.
    view->removeChild(last);
    view->removeChild(highlight);
    EXPECT_EQ(view->getPageCount(), 1u);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
