/*
 * Checks where a list puts its items and how it keeps them in order as they come and go. Items are
 * plain nodes with a chosen size, anchor and scale, and the tests compare their bounding boxes in
 * the inner container rather than their positions, since a position depends on the anchor. The
 * lists sit at (100, 100) on a running scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/testing/engine_harness.hpp"
#include "engine/ui/list_view.hpp"

namespace engine {
namespace {

using Direction = ScrollView::Direction;

// Anchor and scale vary so that an item's position and content size can differ from its bounding
// box, which is what the list has to go by.
struct ItemShape {
    Size size;
    Vec2 anchor;
    float scale;
};

Node* makeItem(const ItemShape& shape, const std::string& name = {}) {
    Node* item = Node::create();
    item->setContentSize(shape.size);
    item->setAnchorPoint(shape.anchor);
    item->setScale(shape.scale);
    item->setName(name);
    return item;
}

class ListViewTest : public test::EngineTest {
protected:
    void SetUp() override { scene = engine.runScene(); }

    ListView* addList(Direction direction, const Size& size) {
        ListView* list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(size);
        list->setPosition(100, 100);
        scene->addChild(list);
        return list;
    }

    Scene* scene = nullptr;
};

TEST_F(ListViewTest, ItemsLineUpAlongTheDirectionWithTheMarginBetweenAndCentredAcross) {
    // A plain box, a centre-anchored one scaled to half, and a small one.
    const std::vector<ItemShape> shapes{
        {{100, 100}, {0, 0}, 1},
        {{200, 200}, {0.5f, 0.5f}, 0.5f},
        {{50, 50}, {0, 0}, 1},
    };
    struct Case {
        std::string name;
        Direction direction;
        Size view;
        std::vector<Vec2> boxOrigins;
    };
    // Going down from 500 with a margin of 10: the first box starts at 500 - 100 = 400, the
    // half-scaled one at 400 - 10 - 100 = 290, the small one at 290 - 10 - 50 = 230. Across, a
    // width of 100 in 300 gives x = 100, and 50 gives 125.
    const std::vector<Case> cases{
        {"vertical, top down", Direction::Vertical, {300, 500}, {{100, 400}, {100, 290}, {125, 230}}},
        {"horizontal, left to right", Direction::Horizontal, {500, 300}, {{0, 100}, {110, 100}, {220, 125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView* list = addList(c.direction, c.view);
        list->setItemsMargin(10);
        for (const ItemShape& shape : shapes) list->pushBackCustomItem(makeItem(shape));
        const std::vector<Node*> items = list->getItems();
        ASSERT_EQ(items.size(), c.boxOrigins.size());
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->getBoundingBox().origin, c.boxOrigins[i]) << i;
        // The items take 100 + 100 + 50 and two margins, 270 in all, which is less than the view,
        // so the container keeps the view's size.
        EXPECT_EQ(list->getInnerContainerSize(), c.view);
    }
}

TEST_F(ListViewTest, AListLongerThanTheViewStartsAtItsFirstItem) {
    ListView* list = addList(Direction::Vertical, Size(300, 500));
    for (int i = 0; i < 6; ++i) list->pushBackCustomItem(makeItem({{300, 100}, {0, 0}, 1}));
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 600));
    // Six items of 100 exceed the view by 100, so the container moves down by that much to bring
    // its top, where the first item is, level with the view's top.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -100));
    // The item's top is at 600 in the container, which is at -100 in a list at 100: world y 600.
    EXPECT_EQ(list->getItem(0)->convertToWorldSpace(Vec2(0, 100)), Vec2(100, 600));
}

TEST_F(ListViewTest, InsertingAndRemovingItemsLaysTheRestOutAgain) {
    ListView* list = addList(Direction::Vertical, Size(300, 500));
    Node* other = Node::create();
    // A child that is not an item: it must take no place in the layout and outlive removeAllItems.
    list->addChild(other);
    auto item = [](const std::string& name) { return makeItem({{300, 50}, {0, 0}, 1}, name); };
    struct Step {
        std::string name;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    // The steps share one list, so each expected order builds on the step before. The lambdas look
    // items up when they run: getItem(1) is "b" by then.
    const std::vector<Step> steps{
        {"push back", [&] { for (const char* n : {"a", "b", "c"}) list->pushBackCustomItem(item(n)); }, {"a", "b", "c"}},
        {"insert in the middle", [&] { list->insertCustomItem(item("d"), 1); }, {"a", "d", "b", "c"}},
        {"insert past the end", [&] { list->insertCustomItem(item("e"), 99); }, {"a", "d", "b", "c", "e"}},
        {"remove the first", [&] { list->removeItem(0); }, {"d", "b", "c", "e"}},
        {"remove past the end", [&] { list->removeItem(9); }, {"d", "b", "c", "e"}},
        {"an item leaves by itself", [&] { list->getItem(1)->removeFromParent(); }, {"d", "c", "e"}},
        {"remove all", [&] { list->removeAllItems(); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const std::vector<Node*> items = list->getItems();
        ASSERT_EQ(items.size(), step.order.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->getName(), step.order[i]);
            // With no margin, items 50 high in a view of 500 start at 450, 400, 350 and so on.
            EXPECT_EQ(items[i]->getBoundingBox().origin, Vec2(0, 450 - 50 * float(i)));
        }
    }
    EXPECT_EQ(other->getParent(), list->getInnerContainer());
}

TEST_F(ListViewTest, RefusedItemsLeaveTheListAsItWas) {
    ListView* list = addList(Direction::Vertical, Size(300, 500));
    Node* item = makeItem({{300, 50}, {0, 0}, 1});
    list->pushBackCustomItem(item);
    // Each is refused for its own reason; taking the scene in would make it its own descendant.
    const std::vector<std::pair<std::string, Node*>> refused{
        {"null", nullptr},
        {"an item already in the list", item},
        {"an ancestor of the list", scene},
    };
    for (const auto& [name, node] : refused) {
        SCOPED_TRACE(name);
        list->insertCustomItem(node, 0);
        EXPECT_EQ(list->getItems(), std::vector<Node*>{item});
        // The list alone is not enough: a refused node must not have slipped into the container
        // either.
        EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
    }
    EXPECT_EQ(scene->getParent(), nullptr);
}

}  // namespace
}  // namespace engine
