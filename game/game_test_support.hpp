#pragma once

#include "client/global.hpp"
#include "game/app_wiring.hpp"
#include "ui/screen_test_support.hpp"

// A screen test of one folder with every folder's real screens behind the route entries, as
// the launch wires them.
template <class Fixture>
class WithGameRoutes : public Fixture {
protected:
    WithGameRoutes() {
        registerScreenRoutes(Global::routes);
        withoutSessionScreens(Global::routes);
    }
};
