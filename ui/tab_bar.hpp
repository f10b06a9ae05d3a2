#pragma once

#include <cstdint>
#include <span>

#include "engine/ref.hpp"
#include "engine/scene.hpp"

namespace engine {
class Menu;
}

// A row of tabs, one per main screen. The tab of the bar's own page shows pressed; a tap on
// any other replaces the scene with that tab's screen. Screens build a bar's row once.
class TabBar : public engine::Layer {
public:
    // Replaces the scene with the tab's screen.
    using Opener = void (*)();
    struct Tab {
        std::int32_t page;
        // The pictures are this base with ".png", or with "_pressed.png" on the current page.
        const char* picture;
        Opener open;
    };

    std::int32_t getPage() const { return page; }

protected:
    // Stores the page and adds the row of tabs, each menu item tagged with its page.
    void addTabs(std::int32_t current, std::span<const Tab> tabs);
    virtual void onTabsAdded(engine::Menu&) {}
    // Just before a tab opens its screen.
    virtual void onLeaving(const Tab&) {}

    std::int32_t page = 0;

private:
    void open(const Tab& tab);
};

// A bar whose tabs are Bar::kTabs and whose pages are the enumeration Page.
template <class Bar, class Page>
class TabBarOf : public TabBar {
public:
    static Bar* create() { return engine::make<Bar>(); }
    void setPage(Page current) { addTabs(static_cast<std::int32_t>(current), Bar::kTabs); }

protected:
    static constexpr Tab tab(Page tabPage, const char* picture, Opener open) {
        return {static_cast<std::int32_t>(tabPage), picture, open};
    }
};
