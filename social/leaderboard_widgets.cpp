/*
 * Builds the parts that the boards share and hangs them on the screen or node passed in. Widths
 * and centred positions are computed from the parent's size at the time of the call, so that size
 * must be set beforehand. When a tab bar, spinner or list cannot be created, nothing is added.
 * Lists are not remembered here; findBoardList recovers one from its parent's children.
 */
#include "social/leaderboard_widgets.hpp"

#include <utility>

#include "client/networked_layer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/tex.hpp"
#include "foundation/util_sound.hpp"
#include "social/team_widgets.hpp"
#include "ui/loading_spinner.hpp"
#include "ui/results_menu_bar.hpp"

namespace LeaderboardWidgets {

namespace {

constexpr float kTabBarTopGap = 50.5f;

}  // namespace

void addBoardBackground(NetworkedLayer& screen) {
    const engine::Size& size = screen.getVisibleSize();
    TeamWidgets::addSprite(screen, Tex::kHomescreenImg, {size.width / 2, size.height / 2});
}

void addBoardTabBar(NetworkedLayer& screen, ResultsMenuBarPage page) {
    ResultsMenuBar* tabs = ResultsMenuBar::create();
    if (!tabs) return;
    const engine::Size& size = screen.getVisibleSize();
    tabs->setPage(page);
    // On a screen 1920 high this gives 1920 - 50.5 = 1869.5.
    tabs->setPosition(size.width / 2, size.height - kTabBarTopGap);
    screen.addChild(tabs, 1);
}

void addBoardBackButton(NetworkedLayer& screen, const engine::Vec2& at, std::function<void()> back) {
    // The callback is moved into the button and runs at a later tap, so it must not refer to the
    // caller's locals.
    TeamWidgets::addButton(screen, "back_button.png", at, [back = std::move(back)] {
        Util::soundNavBack();
        back();
    });
}

void addBoardSpinner(NetworkedLayer& screen, int tag) {
    LoadingSpinner* spinner = LoadingSpinner::create();
    if (!spinner) return;
    const engine::Size& size = screen.getVisibleSize();
    spinner->setPosition(size.width / 2, size.height / 2);
    // Nothing is returned, so the tag is the caller's handle for finding the spinner again.
    screen.addChild(spinner, 0, tag);
}

engine::ScrollView* addBoardList(engine::Node& parent, float viewHeight, float innerHeight) {
    engine::ScrollView* list = engine::ScrollView::create();
    if (!list) return nullptr;
    const float width = parent.getContentSize().width;
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setContentSize({width, viewHeight});
    // With a view of 1200 and an inner height of 3000, 1800 remain to scroll.
    list->setInnerContainerSize({width, innerHeight});
    list->setAnchorPoint({0, 1});
    list->setPosition(0, viewHeight);
    parent.addChild(list);
    return list;
}

engine::ScrollView* findBoardList(const engine::Node* content) {
    if (!content) return nullptr;
    // Looks at direct children only and takes the first scroll view; one nested deeper is not
    // found.
    for (engine::Node* child : content->getChildren())
        if (auto* list = dynamic_cast<engine::ScrollView*>(child)) return list;
    return nullptr;
}

}  // namespace LeaderboardWidgets
