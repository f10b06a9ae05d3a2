/*
 * Finds the tab bar on real team screens and compares a text dump of its menu, then taps the tabs
 * and looks at which screen is current. The user's team is set before a screen is created, because
 * the bar chooses its tabs from it while being built. In the dumps the number after # is an item's
 * tag, which equals its TeamMenuBarPage value.
 */
#include "social/team_menu_bar.hpp"

#include <gtest/gtest.h>

#include "engine/testing/tree_dump.hpp"
#include "social/team_create.hpp"
#include "social/team_overview.hpp"
#include "social/team_screens_test_support.hpp"
#include "social/team_search.hpp"

namespace {

using TeamMenuBarTest = TeamScreenTest;

// Looks among the direct children by type; null if the screen has no bar.
TeamMenuBar* barOn(engine::Node& screen) {
    for (engine::Node* child : screen.getChildren())
        if (auto* bar = dynamic_cast<TeamMenuBar*>(child)) return bar;
    return nullptr;
}

// The bar's first child is the menu that holds the tabs.
std::string tabsOf(engine::Node& screen) {
    TeamMenuBar* bar = barOn(screen);
    return bar ? engine::test::dumpTree(bar->getChildren().at(0)) : "<no bar>";
}

TEST_F(TeamMenuBarTest, TheTeamTabIsPressedOnTheOverviewAndTheCreateTabLeadsWithoutATeam) {
    joinOwnTeam();
    auto* overview = start(TeamOverview::create());
    EXPECT_EQ(tabsOf(*overview),
              "Menu (0,0)\n"
              "  MenuItemImage #0 (-270,0) [social_buttons_team_pressed.png]\n"
              "  MenuItemImage #1 (270,0) [social_buttons_search.png]\n");
    EXPECT_EQ(barOn(*overview)->getPosition(), engine::Vec2(540, 1869.5f));
    auto* searchWithTeam = start(TeamSearch::create());
    EXPECT_EQ(tabsOf(*searchWithTeam),
              "Menu (0,0)\n"
              "  MenuItemImage #0 (-270,0) [social_buttons_team.png]\n"
              "  MenuItemImage #1 (270,0) [social_buttons_search_pressed.png]\n");

    // Takes away the team joined above, so the screens created from here on offer CREATE in the
    // place of TEAM. Its tag is 2 although it stands first: tags follow the page, not the
    // position.
    Global::user.team = {};
    auto* search = start(TeamSearch::create());
    EXPECT_EQ(tabsOf(*search),
              "Menu (0,0)\n"
              "  MenuItemImage #2 (-270,0) [social_buttons_create.png]\n"
              "  MenuItemImage #1 (270,0) [social_buttons_search_pressed.png]\n");
    auto* create = start(TeamCreate::create());
    EXPECT_EQ(tabsOf(*create),
              "Menu (0,0)\n"
              "  MenuItemImage #2 (-270,0) [social_buttons_create_pressed.png]\n"
              "  MenuItemImage #1 (270,0) [social_buttons_search.png]\n");
}

TEST_F(TeamMenuBarTest, TabsOpenTheirScreensAndTheCurrentTabDoesNothing) {
    auto* search = start(TeamSearch::create());
    engine::Node* menu = barOn(*search)->getChildren().at(0);
    tapOn(*menu->getChildByTag(static_cast<int>(TeamMenuBarPage::SEARCH)));
    // Runs a frame before the check, so that a scene change started by the tap can take effect.
    engine.stepFrames(1);
    // The same pointer shows that the screen was not rebuilt either.
    EXPECT_EQ(Global::getNetworkedLayer(), search);
    tapOn(*menu->getChildByTag(static_cast<int>(TeamMenuBarPage::CREATE)));
    engine.stepFrames(1);
    auto* create = dynamic_cast<TeamCreate*>(Global::getNetworkedLayer());
    ASSERT_NE(create, nullptr);

    // The TEAM tab exists only for a user with a team, so one is joined before the overview opens.
    joinOwnTeam();
    auto* overview = start(TeamOverview::create());
    // The earlier menu belongs to the replaced screen, so it is fetched again from the new one.
    menu = barOn(*overview)->getChildren().at(0);
    tapOn(*menu->getChildByTag(static_cast<int>(TeamMenuBarPage::TEAM)));
    engine.stepFrames(1);
    EXPECT_EQ(Global::getNetworkedLayer(), overview);
    tapOn(*menu->getChildByTag(static_cast<int>(TeamMenuBarPage::SEARCH)));
    engine.stepFrames(1);
    EXPECT_NE(dynamic_cast<TeamSearch*>(Global::getNetworkedLayer()), nullptr);
}

}  // namespace
