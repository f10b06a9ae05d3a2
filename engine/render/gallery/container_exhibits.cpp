/*
 * Builds the container samples for the gallery, each with content that overruns its box so that
 * missing clipping would show. The scroll, page and list views are filled with labelled colour
 * blocks from one helper; the edit box gets an overlong text and the clipping node a picture
 * behind a stencil. The exported list holds functions, not nodes, so nothing is created until the
 * gallery calls them. A maker returns null when an object it checks could not be created.
 */
#include "engine/render/gallery/exhibit.hpp"
#include "engine/ui/ui.hpp"
#include "engine/widgets/draw_node.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/sprite.hpp"

namespace engine::gallery {

namespace {

constexpr Size kView{300, 170};

// Containers anchor at their corner; the gallery centres what it shows.
template <class T>
T* centred(T* node) {
    // The node must not be null. Returning its own type lets the caller go on to
    // container-specific setters.
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

// The background is added before the label, so the text draws over it. The band keeps a plain
// node's corner anchor, so callers place it by its lower left corner.
Node* band(const Size& size, const Color4B& colour, const std::string& text) {
    Node* node = Node::create();
    node->setContentSize(size);
    DrawNode* fill = DrawNode::create();
    fill->drawSolidRect({0, 0}, {size.width, size.height}, colour);
    node->addChild(fill);
    Label* label = Label::createWithSystemFont(text, Label::kSystemFontFile, 30);
    label->setPosition(size.width / 2, size.height / 2);
    node->addChild(label);
    return node;
}

Node* scrollView() {
    ScrollView* view = centred(ScrollView::create());
    view->setContentSize(kView);
    // Four rows of 150 fill the 600 exactly. The view is 170 high, which leaves 430 to scroll.
    view->setInnerContainerSize({kView.width, 600});
    const Color4B colours[] = {{200, 60, 60, 255}, {60, 160, 60, 255}, {60, 90, 200, 255}, {200, 160, 40, 255}};
    for (int i = 0; i < 4; ++i) {
        // Wider than the view, so the clip shows on both sides.
        Node* row = band({kView.width + 120, 150}, colours[i], "row " + std::to_string(i + 1));
        // The row is 420 wide and starts at -60, so it overruns the 300 wide view by 60 on either
        // side. With y up, row 1 is at the bottom.
        row->setPosition(-60, static_cast<float>(i) * 150);
        view->addChild(row);
    }
    // Comes after the sizes and rows, on which the percentage depends. Half of 430 is 215, so the
    // view shows 215 to 385: parts of rows 2 and 3.
    view->scrollToPercentVertical(50, 0, false);
    return view;
}

Node* pageView() {
    PageView* view = centred(PageView::create());
    view->setContentSize(kView);
    const Color4B colours[] = {{200, 60, 60, 255}, {60, 90, 200, 255}, {60, 160, 60, 255}};
    for (int i = 0; i < 3; ++i) view->addPage(band(kView, colours[i], "page " + std::to_string(i + 1)));
    view->setIndicatorEnabled(true);
    // Clear of the bottom edge, so the whole view, dots included, stays inside its box.
    view->setIndicatorPosition({0.5f, 0.15f});
    // The index counts from zero, so this is "page 2", with a neighbour on both sides that must
    // stay hidden.
    view->setCurrentPageIndex(1);
    return view;
}

Node* listView() {
    ListView* view = centred(ListView::create());
    view->setContentSize(kView);
    view->setItemsMargin(8);
    // Five items of 60 and four gaps of 8 need 332, nearly twice the height of the view.
    for (int i = 0; i < 5; ++i) view->pushBackCustomItem(band({260, 60}, {90, 90, 140, 255}, "item " + std::to_string(i + 1)));
    return view;
}

Node* editBox() {
    EditBox* box = EditBox::create({320, 80}, "button_blank.png");
    if (!box) return nullptr;
    centred(box);
    box->setFont(Label::kSystemFontFile, 36);
    box->setFontColor({20, 20, 20});
    box->setText("a name far too long to fit in the box");
    return box;
}

Node* clippingNode() {
    Sprite* stencil = Sprite::create("loading_wheel.png");
    if (!stencil) return nullptr;
    ClippingNode* clip = centred(ClippingNode::create(stencil));
    const Size size = stencil->getContentSize();
    clip->setContentSize(size);
    // Centring the stencil in a box of its own size makes the clip's content rectangle match the
    // picture, which the check for stray pixels relies on.
    stencil->setPosition(size.width / 2, size.height / 2);
    Sprite* content = Sprite::create("deck_playerbase_starpanel_ruby_2.png");
    if (!content) return nullptr;
    content->setPosition(size.width / 2, size.height / 2);
    clip->addChild(content);
    return clip;
}

}  // namespace

// The order here is the order of the cells, after those of the widgets.
std::vector<Exhibit> containerExhibits() {
    return {
        {"Scroll view at 50%", scrollView, Exhibit::Shows::OnlyInsideItsBox},
        {"Page view, page 2", pageView, Exhibit::Shows::OnlyInsideItsBox},
        {"List view", listView, Exhibit::Shows::OnlyInsideItsBox},
        {"Edit box, long text", editBox, Exhibit::Shows::OnlyInsideItsBox},
        {"Clipping node", clippingNode, Exhibit::Shows::OnlyInsideItsBox},
    };
}

}  // namespace engine::gallery
