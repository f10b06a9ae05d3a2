#pragma once

#include "client/screen_routes.hpp"

// The dialogs the session shows on whatever screen is current: the challenge invite and the
// back key's question whether to quit.
void registerDialogRoutes(ScreenRoutes& routes);
