#pragma once

#include "client/screen_routes.hpp"

// The shell's screens behind the route entries it owns: home, the error screen, device
// linking and the credits.
void registerShellRoutes(ScreenRoutes& routes);
