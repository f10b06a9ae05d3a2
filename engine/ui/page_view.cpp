/*
 * Lays pages side by side, each as large as the view, and shows one by moving the inner container
 * to the left. currentPage_ decides which: setCurrentPageIndex jumps to a page, while a released
 * drag picks one and scrolls to it. Adding or removing a page goes through relayout, which sizes
 * and places the pages and returns to the current one. The indicator dots are drawn from the same
 * index after the pages.
 */
#include "engine/ui/page_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/render/render_context.hpp"

namespace engine {

namespace {

constexpr int kDotSegments = 32;

}  // namespace

PageView* PageView::create() {
    return makeWith<PageView>([](PageView& view) {
        if (!view.init()) return false;
        view.setDirection(Direction::Horizontal);
        return true;
    });
}

std::string PageView::getTypeName() const {
    return "PageView";
}

std::string PageView::getDumpDetail() const {
    return fmt::format("page={} pages={}", currentPage_, pages_.size());
}

void PageView::addPage(Node* page) {
    if (!adoptIntoContainer(page)) return;
    pages_.emplace_back(page);
    // A negative index means there are no pages; the first one added becomes current.
    if (currentPage_ < 0) currentPage_ = 0;
    relayout();
}

std::vector<Node*> PageView::getPages() const {
    std::vector<Node*> pages;
    for (const RefPtr<Node>& page : pages_) pages.push_back(page.get());
    return pages;
}

void PageView::setCurrentPageIndex(int index) {
    if (index < 0 || index >= int(pages_.size())) return;
    currentPage_ = index;
    // A page turn still under way would otherwise carry the container off the position set next.
    stopAutoScroll();
    setInnerContainerPosition(positionShowing(index));
}

Vec2 PageView::positionShowing(int page) const {
    // Page 2 of a view 300 wide needs the container at x = -600.
    return {-float(page) * getContentSize().width, 0};
}

void PageView::relayout() {
    const Size& view = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(view);
        placeBoxAt(*pages_[i], Vec2(float(i) * view.width, 0));
    }
    setInnerContainerSize(Size(float(pages_.size()) * view.width, view.height));
    // During a drag the container is left where the finger has it; dragReleased settles it on a
    // page.
    if (currentPage_ >= 0 && !isDragging()) {
        stopAutoScroll();
        setInnerContainerPosition(positionShowing(currentPage_));
    }
}

void PageView::contentChildRemoved() {
    if (!dropDetached(pages_)) return;
    // Losing the last of three pages while on index 2 moves to index 1; losing the only page gives
    // -1.
    currentPage_ = std::min(currentPage_, int(pages_.size()) - 1);
    relayout();
}

void PageView::dragReleased(const Vec2& dragged) {
    // Without pages the clamp below would have an upper bound of -1, under its lower one, which
    // std::clamp does not allow.
    if (pages_.empty()) return ScrollView::dragReleased(dragged);
    int target = currentPage_;
    // Dragging left goes forward. However long the drag, it turns one page at most; one no longer
    // than kSwipeDistance scrolls back to the current page.
    if (dragged.x < -kSwipeDistance) ++target;
    if (dragged.x > kSwipeDistance) --target;
    currentPage_ = std::clamp(target, 0, int(pages_.size()) - 1);
    autoScrollTo(positionShowing(currentPage_), kPageTurnSeconds, true);
}

Vec2 PageView::getIndicatorDotCentre(int page) const {
    const Size& view = getContentSize();
    // Centres the row on the indicator position: three pages get offsets of -1, 0 and 1 spacings,
    // two get -0.5 and 0.5.
    const float offset = (float(page) - (float(pages_.size()) - 1) / 2) * kIndicatorDotSpacing;
    return {view.width * indicatorPosition_.x + offset, view.height * indicatorPosition_.y};
}

void PageView::visit(RenderContext& context, const Transform& parentToWorld) {
    // The dots are drawn here and not by the base class, so a hidden view has to stop before them.
    if (!isVisible()) return;
    ScrollView::visit(context, parentToWorld);
    if (indicatorEnabled_) drawIndicator(context, parentToWorld * getNodeToParentTransform());
}

void PageView::drawIndicator(RenderContext& context, const Transform& nodeToWorld) const {
    constexpr float radius = kIndicatorDotDiameter / 2;
    for (int page = 0; page < int(pages_.size()); ++page) {
        const Vec2 centre = getIndicatorDotCentre(page);
        std::array<Vec2, kDotSegments> outline;
        for (int i = 0; i < kDotSegments; ++i) {
            const double angle = 2 * std::numbers::pi * i / kDotSegments;
            // Each corner goes through the transform, so the dots scale and turn with the view.
            outline[i] = nodeToWorld.apply(centre + Vec2(float(std::cos(angle)), float(std::sin(angle))) * radius);
        }
        const Color3B colour = page == currentPage_ ? indicatorSelectedColor_ : kIndicatorDotColor;
        context.fillPolygon(outline, colour, getDisplayedOpacity());
    }
}

}  // namespace engine
