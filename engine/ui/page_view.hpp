#pragma once

#include <string>
#include <vector>

#include "engine/ui/scroll_view.hpp"

namespace engine {

class RenderContext;

// A horizontal row of pages, one view wide each, that the finger swipes through. Page i covers
// the view-sized rectangle from x = i * view width of the inner container; other children added
// to the view share the inner container with the pages, in the same coordinates.
//
// A drag that ends more than kSwipeDistance to the left of where it began turns to the next
// page, one that ends more than kSwipeDistance to the right to the previous one; anything
// shorter returns to the page it started on. The page index changes as the finger lifts; the
// turn itself takes kPageTurnSeconds.
//
// The indicator is a row of dots, the current page's in the selected colour and the others
// in kIndicatorDotColor, drawn over the pages.
class PageView : public ScrollView {
public:
    static constexpr float kSwipeDistance = 100;
    static constexpr float kPageTurnSeconds = 0.3f;
    static constexpr float kIndicatorDotDiameter = 20;
    static constexpr float kIndicatorDotSpacing = 40;
    static constexpr Color3B kIndicatorDotColor = kColorGray;

    static PageView* create();

    std::string getTypeName() const override;
    // The current page and the number of pages.
    std::string getDumpDetail() const override;

    // Sized to the view and placed after the last page; null, a node that already has a
    // parent, or an ancestor of the view is refused with an error.
    void addPage(Node* page);
    std::vector<Node*> getPages() const;
    std::size_t getPageCount() const { return pages_.size(); }
    // -1 without pages.
    int getCurrentPageIndex() const { return currentPage_; }
    // Shows the page at once; an index outside the pages is ignored.
    void setCurrentPageIndex(int index);

    void setIndicatorEnabled(bool enabled) { indicatorEnabled_ = enabled; }
    bool isIndicatorEnabled() const { return indicatorEnabled_; }
    // The centre of the row of dots, as a fraction of the view size.
    void setIndicatorPosition(const Vec2& fractionOfView) { indicatorPosition_ = fractionOfView; }
    const Vec2& getIndicatorPosition() const { return indicatorPosition_; }
    void setIndicatorSelectedIndexColor(const Color3B& colour) { indicatorSelectedColor_ = colour; }
    const Color3B& getIndicatorSelectedIndexColor() const { return indicatorSelectedColor_; }
    // Where the dot of a page sits, in the view's own space.
    Vec2 getIndicatorDotCentre(int page) const;

    void visit(RenderContext& context, const Transform& parentToWorld) override;

protected:
    void relayout() override;
    void contentChildRemoved() override;
    void dragReleased(const Vec2& dragged) override;

private:
    Vec2 positionShowing(int page) const;
    void drawIndicator(RenderContext& context, const Transform& nodeToWorld) const;

    std::vector<RefPtr<Node>> pages_;
    int currentPage_ = -1;
    bool indicatorEnabled_ = false;
    Vec2 indicatorPosition_{0.5f, 0.05f};
    Color3B indicatorSelectedColor_ = kColorWhite;
};

}  // namespace engine
