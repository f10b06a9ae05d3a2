#pragma once

#include "shell/shell_routes.hpp"
#include "ui/screen_test_support.hpp"

// A screen test in which the shell's own route entries open its real screens.
class ShellScreenTest : public ScreenTest {
protected:
    ShellScreenTest() {
        registerShellRoutes(Global::routes);
        withoutSessionScreens(Global::routes);
    }
};
