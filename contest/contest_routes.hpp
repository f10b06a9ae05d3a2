#pragma once

#include "client/screen_routes.hpp"

// The contest screens behind the route entries this folder owns.
void registerContestRoutes(ScreenRoutes& routes);
