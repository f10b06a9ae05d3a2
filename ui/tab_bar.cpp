/*
 * Builds the row of picture tabs and routes a tap to the chosen tab's opener, unless the tab is
 * for the page already stored.
 */
#include "ui/tab_bar.hpp"

#include <string>
#include <vector>

#include "client/global.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/menu_item.hpp"

void TabBar::addTabs(std::int32_t current, std::span<const Tab> tabs) {
    page = current;
    std::vector<engine::MenuItem*> items;
    for (const Tab& tab : tabs) {
        const std::string picture = std::string(tab.picture) + (tab.page == current ? "_pressed.png" : ".png");
        // The tab is copied into the callback, as a tap comes long after the span may have ended.
        auto* item = engine::MenuItemImage::create(picture, picture, {}, [this, tab](engine::MenuItem*) { open(tab); });
        if (!item) continue;
        item->setTag(tab.page);
        items.push_back(item);
    }
    auto* menu = engine::Menu::createWithItems(items);
    if (!menu) return;
    menu->alignItemsHorizontallyWithPadding(0);
    menu->setPosition(0, 0);
    onTabsAdded(*menu);
    addChild(menu);
}

void TabBar::open(const Tab& tab) {
    if (tab.page == page) return;
    // The hook runs first, while this bar's screen has not yet been replaced.
    onLeaving(tab);
    tab.open();
}
