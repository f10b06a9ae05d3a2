/*
 * Builds the tabs of the team screens from two constant tables, one for users with a team and one
 * for those without. A tab pairs a page number and a picture with a function that opens its
 * screen.
 */
#include "social/team_menu_bar.hpp"

#include <array>

#include "client/global.hpp"
#include "social/team_create.hpp"
#include "social/team_overview.hpp"
#include "social/team_search.hpp"

namespace {

// Gives each screen type a function without arguments, whose address can stand in a constant
// table.
template <class Screen>
void openScreen() {
    Global::replaceScene(Screen::create());
}

constexpr TabBar::Tab tab(TeamMenuBarPage page, const char* picture, TabBar::Opener open) {
    return {static_cast<std::int32_t>(page), picture, open};
}

constexpr TabBar::Tab kSearchTab = tab(TeamMenuBarPage::SEARCH, "social_buttons_search", &openScreen<TeamSearch>);
constexpr std::array kTabsWithTeam{tab(TeamMenuBarPage::TEAM, "social_buttons_team", &openScreen<TeamOverview>),
                                   kSearchTab};
constexpr std::array kTabsWithoutTeam{
    tab(TeamMenuBarPage::CREATE, "social_buttons_create", &openScreen<TeamCreate>), kSearchTab};

}  // namespace

TeamMenuBar* TeamMenuBar::create() { return engine::make<TeamMenuBar>(); }

void TeamMenuBar::setPage(TeamMenuBarPage current) {
    // Team id 0 means no team. It is read at this call, so the user's team must be up to date
    // before.
    const bool hasTeam = Global::me()->team.id != 0;
    addTabs(static_cast<std::int32_t>(current), hasTeam ? std::span<const Tab>(kTabsWithTeam) : kTabsWithoutTeam);
}
