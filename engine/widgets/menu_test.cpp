/*
 * Drives a menu with simulated touches and checks which items are laid out, selected, drawn and
 * activated. The fixture runs a menu of three picture items whose callbacks append their names to
 * one list, so a test touches some points and compares that list. The last test uses the plain
 * widget fixture to check an item made from a label.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/widget_fixtures_test_support.hpp"

namespace engine {
namespace {

// Three 100 x 50 items in a row with 10 between them, the menu at (540, 300): item centres at
// x 430, 540 and 650.
using test::WidgetTest;

class MenuTouch : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The textures must exist before the items are made, since create() looks them up by name.
        // Two solid colours let a single rendered pixel tell which picture is showing.
        test::solidTexture("test/item", 100, 50, test::kRed);
        test::solidTexture("test/item_selected", 100, 50, test::kGreen);
        for (const char* name : {"a", "b", "c"}) {
            // The lambda copies the pointer in name, which refers to a string literal, so it stays
            // valid after the loop.
            MenuItemImage* item = MenuItemImage::create("test/item", "test/item_selected", "",
                                                        [this, name](MenuItem*) { activated.push_back(name); });
            item->setName(name);
            items.push_back(item);
        }
        menu = Menu::createWithItems(items);
        menu->alignItemsHorizontallyWithPadding(10);
        menu->setPosition(540, 300);
        engine.runScene(menu);
    }

    Menu* menu = nullptr;
    std::vector<MenuItem*> items;
    std::vector<std::string> activated;
};

TEST_F(MenuTouch, AlignsItemsInOneCentredRowWithThePadding) {
    // The row is 3 * 100 + 2 * 10 = 320 wide and runs from -160 to 160, which puts the first
    // centre at -160 + 50 = -110.
    EXPECT_EQ(items[0]->getPosition(), Vec2(-110, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(110, 0));
    // At twice its size the middle item is 200 wide. Without padding the row is 400 wide, so the
    // first centre lies at -200 + 50 = -150.
    items[1]->setScale(2);
    menu->alignItemsHorizontally();
    EXPECT_EQ(items[0]->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(150, 0));
}

TEST_F(MenuTouch, ActivatesOnlyTheItemWhereTheTouchBeganWhenReleasedOverIt) {
    struct Case {
        std::string name;
        std::function<void()> before;
        std::vector<Vec2> path;  // began, moves, ended
        std::vector<std::string> expected;
    };
    const auto nothing = [] {};
    // The first item covers x 380 to 480 and y 275 to 325, so (440, 310) is still on it, while x
    // 485 falls in the gap before the next item at 490.
    const std::vector<Case> cases{
        {"tap", nothing, {{430, 300}, {430, 300}}, {"a"}},
        {"released over another item", nothing, {{430, 300}, {540, 300}, {540, 300}}, {}},
        {"left and came back", nothing, {{430, 300}, {540, 300}, {440, 310}, {440, 310}}, {"a"}},
        {"began between items", nothing, {{485, 300}, {540, 300}}, {}},
        {"disabled item", [this] { items[1]->setEnabled(false); }, {{540, 300}, {540, 300}}, {}},
        {"hidden item", [this] { items[2]->setVisible(false); }, {{650, 300}, {650, 300}}, {}},
        {"menu disabled", [this] { menu->setEnabled(false); }, {{430, 300}, {430, 300}}, {}},
        {"menu hidden", [this] { menu->setVisible(false); }, {{430, 300}, {430, 300}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so whatever an earlier case recorded, disabled or hid is
        // undone before the next one's own setup runs.
        activated.clear();
        for (MenuItem* item : items) {
            item->setEnabled(true);
            item->setVisible(true);
        }
        menu->setEnabled(true);
        menu->setVisible(true);
        c.before();
        engine.touchBegan(c.path.front());
        // The first point begins the touch and the last ends it, so only those between are moves;
        // a path of two points sends none.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) engine.touchMoved(c.path[i]);
        engine.touchEnded(c.path.back());
        EXPECT_EQ(activated, c.expected);
        for (MenuItem* item : items) EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuTouch, TheItemShowsSelectedOnlyWhileTheFingerIsOverIt) {
    engine.touchBegan(Vec2(430, 300));
    EXPECT_TRUE(items[0]->isSelected());
    EXPECT_EQ(test::colourAt(test::renderTree(*menu), 430, 300), test::kGreen);
    // The second item must stay unselected with the finger over it, because the touch began on the
    // first.
    engine.touchMoved(Vec2(540, 300));
    EXPECT_FALSE(items[0]->isSelected());
    EXPECT_FALSE(items[1]->isSelected());
    EXPECT_EQ(test::colourAt(test::renderTree(*menu), 430, 300), test::kRed);
    engine.touchCancelled(Vec2(540, 300));
    EXPECT_EQ(activated, std::vector<std::string>{});
}

TEST_F(MenuTouch, ATouchThatMissesEveryItemPassesToWhatLiesBehind) {
    bool behindHeard = false;
    auto* behind = EventListenerTouchOneByOne::create();
    // The assignment is meant: it notes the touch and returns true, which claims it.
    behind->onTouchBegan = [&](Touch*, Event*) { return behindHeard = true; };
    engine.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind,
                                                                                   engine.director().getRunningScene());
    // A disabled item counts as a miss, so this tap reaches the listener behind. The later tap
    // hits an enabled item, which keeps the touch to itself.
    items[1]->setEnabled(false);
    engine.tap(Vec2(540, 300));
    EXPECT_TRUE(behindHeard);
    behindHeard = false;
    engine.tap(Vec2(430, 300));
    EXPECT_FALSE(behindHeard);
}

TEST_F(WidgetTest, TextItemTakesTheSizeOfItsLabel) {
    Label* label = Label::createWithTTF("PRIVACY", "fonts/Helvetica-Condensed.otf", 35);
    const Size labelSize = label->getContentSize();
    int taps = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](MenuItem*) { ++taps; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), labelSize);
    EXPECT_EQ(item->getLabel(), label);
    // The label is already the first item's child, so a second item can't take it.
    EXPECT_EQ(MenuItemLabel::create(label), nullptr);
    Menu* menu = Menu::createWithItems({item});
    menu->setPosition(540, 100);
    engine.runScene(menu);
    engine.tap(Vec2(540, 100));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine
