#pragma once

#include "client/screen_routes.hpp"

// The social screens behind the route entries this folder owns.
void registerSocialRoutes(ScreenRoutes& routes);
