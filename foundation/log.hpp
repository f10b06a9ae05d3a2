#pragma once

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

// The game's one logger, "log", writing the rotating log.txt in the writable folder.
// Created on first use from whichever thread logs first: the first screen may log before the
// network service has started.
spdlog::logger& gameLog();

// False until the game logger exists.
bool logready();

// A logger set up like the game's, writing "<basename>.txt" and keeping one older file
// "<basename>.1.txt". Not registered. When the file cannot be opened it writes to stderr, so
// a missing folder never turns the first log call into a crash.
std::shared_ptr<spdlog::logger> makeRotatingLog(const std::string& name, const std::string& basename);
