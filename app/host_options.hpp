#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/event.hpp"
#include "engine/geometry.hpp"
#include "game/app_wiring.hpp"

// What the desktop host is told on its command line:
//   --server HOST --port N --pin HEX   where the game server is (or --config FILE with
//                                      server=, port= and pin= lines; later options win)
//   --frames N, --seconds S            when to stop, whichever comes first (otherwise when
//                                      the game quits)
//   --screens DIR                      a PNG of every screen shown, on its last frame
//   --tap [T:]X,Y | --key [T:]back     input at T seconds after the start, design units
//   --writable DIR                     the game's writable folder (log, settings, token);
//                                      else $XDG_DATA_HOME/vantry or ~/.local/share/vantry

struct ScriptedTap {
    engine::Vec2 at;
};
struct ScriptedKey {
    engine::KeyCode key = engine::KeyCode::None;
};
struct ScriptedInput {
    double atSeconds = 0;
    std::variant<ScriptedTap, ScriptedKey> input;
};

struct HostOptions {
    ServerAddress server;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::filesystem::path screens;
    // Empty: the user's data folder.
    std::filesystem::path writable;
    // In time order.
    std::vector<ScriptedInput> inputs;
};

struct ParsedOptions {
    std::optional<HostOptions> options;
    // Why there are none.
    std::string error;
};

// The server starts as `defaults` until an option or config line changes it.
ParsedOptions parseHostOptions(const std::vector<std::string>& arguments, const ServerAddress& defaults);

extern const char* const kHostUsage;
