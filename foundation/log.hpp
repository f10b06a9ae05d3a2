#pragma once

#include <spdlog/spdlog.h>

// The game's one logger, "log". Created on first use from whichever thread logs first,
// because the first screen may log before the network service has started.
spdlog::logger& gameLog();
