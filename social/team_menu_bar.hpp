#pragma once

#include <cstdint>

#include "ui/tab_bar.hpp"

enum class TeamMenuBarPage : std::int32_t { TEAM = 0, SEARCH = 1, CREATE = 2 };

// The tabs at the top of the team screens: the own team (or, without one, the creation of one)
// and the search.
class TeamMenuBar : public TabBar {
public:
    static TeamMenuBar* create();

    void setPage(TeamMenuBarPage current);

protected:
    ~TeamMenuBar() override = default;
};
