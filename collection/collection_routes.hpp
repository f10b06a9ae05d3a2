#pragma once

#include "client/screen_routes.hpp"

// The collection's screens behind the route entries it owns.
void registerCollectionRoutes(ScreenRoutes& routes);
