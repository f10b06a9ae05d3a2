/*
 * Adds the leaderboard tab bar to the coming-soon page and selects the home tab.
 */
#include "ui/progress_screen.hpp"

#include <climits>

#include "client/screen_factory.hpp"
#include "ui/results_menu_bar.hpp"

namespace {

constexpr float kTopBarInset = 50.5f;

}  // namespace

ProgressScreen* ProgressScreen::create() { return createScreen<ProgressScreen>(); }

bool ProgressScreen::init() {
    if (!ComingSoon::init()) return false;
    setPage(MenuBarPage::HOME);
    if (auto* leaderboards = ResultsMenuBar::create()) {
        leaderboards->setPage(ResultsMenuBarPage::NONE);
        leaderboards->setPosition(visibleSize.width / 2, visibleSize.height - kTopBarInset);
        // The highest z order keeps the tabs above the page's other children. If the bar cannot be
        // created, the page still opens without it.
        addChild(leaderboards, INT_MAX);
    }
    return true;
}
