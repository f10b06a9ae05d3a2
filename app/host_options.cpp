/*
 * Turns the desktop host's argument list into HostOptions, or into an error text when an argument
 * is not understood. parseHostOptions walks the arguments as option and value pairs, looks the
 * option up in a table of setters and lets the setter write into one shared HostOptions; a config
 * file goes through a smaller table that reuses the same server setters. Values are applied as
 * they are met, so the last one to set a field stands. The first refused value ends the parse.
 */
#include "app/host_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>

#include "torvinet/key_pin.hpp"

const char* const kHostUsage =
    "usage: vantry [--server HOST] [--port N] [--pin HEX] [--config FILE] [--frames N | --seconds S]\n"
    "              [--screens DIR] [--tap [T:]X,Y]... [--key [T:]back]... [--writable DIR]\n";

namespace {

// Each returns false when the value does not fit.
using Setter = std::function<bool(HostOptions&, const std::string&)>;

// The whole text has to be the number: for "12ab" from_chars reads 12 but stops short of the end,
// which gives nullopt, as do empty text and values outside the type's range.
template <class Number>
std::optional<Number> number(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc{} || stop != end) return std::nullopt;
    // from_chars reads "nan" and "inf" as numbers, and a NaN would slip past comparisons such as
    // *at < 0 in timed().
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool setPort(HostOptions& options, const std::string& value) {
    const auto port = number<long>(value);
    // The range is checked before the cast, which would wrap 65536 to port 0.
    if (!port || *port < 1 || *port > 65535) return false;
    options.server.port = static_cast<std::uint16_t>(*port);
    return true;
}

bool setPin(HostOptions& options, const std::string& value) {
    const auto pin = torvinet::parse_pin(value);
    if (pin) options.server.pin = *pin;
    return pin.has_value();
}

bool setHost(HostOptions& options, const std::string& value) {
    // Stored before it is checked, as in some setters below: after a false parseHostOptions
    // returns no options, so the refused value is not seen.
    options.server.host = value;
    return !value.empty();
}

// "[T:]REST": the time, 0 when left out, and the rest.
std::optional<std::pair<double, std::string_view>> timed(std::string_view text) {
    // "2.5:540,960" splits into 2.5 and "540,960". The view returned points into the caller's
    // string, which has to outlive it.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::make_pair(0.0, text);
    const auto at = number<double>(text.substr(0, colon));
    if (!at || *at < 0) return std::nullopt;
    return std::make_pair(*at, text.substr(colon + 1));
}

bool addTap(HostOptions& options, const std::string& value) {
    const auto time = timed(value);
    if (!time) return false;
    const auto comma = time->second.find(',');
    if (comma == std::string_view::npos) return false;
    const auto x = number<float>(time->second.substr(0, comma));
    const auto y = number<float>(time->second.substr(comma + 1));
    if (!x || !y) return false;
    options.inputs.push_back({time->first, ScriptedTap{{*x, *y}}});
    return true;
}

bool addKey(HostOptions& options, const std::string& value) {
    const auto time = timed(value);
    if (!time || time->second != "back") return false;
    options.inputs.push_back({time->first, ScriptedKey{engine::KeyCode::Back}});
    return true;
}

const std::map<std::string, Setter, std::less<>> kServerKeys = {
    {"server", setHost},
    {"port", setPort},
    {"pin", setPin},
};

// Returns an empty string on success, else the reason. Comment and blank lines count towards the
// line number reported.
std::string readConfig(HostOptions& options, const std::string& path) {
    std::ifstream file(path);
    if (!file) return "cannot read " + path;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        const auto key = kServerKeys.find(std::string_view(line).substr(0, equals));
        // Without an equals sign the key is the whole line, so a bare "port" would be found in the
        // table; the npos test refuses it before the setter runs.
        if (equals == std::string::npos || key == kServerKeys.end() || !key->second(options, line.substr(equals + 1)))
            return path + " line " + std::to_string(number) + ": expected server=, port= or pin=";
    }
    return {};
}

// --config is handled in parseHostOptions instead, because it reports its own error text.
const std::map<std::string, Setter, std::less<>> kOptions = {
    {"--server", setHost},
    {"--port", setPort},
    {"--pin", setPin},
    {"--frames",
     [](HostOptions& options, const std::string& value) {
         options.frames = number<long>(value);
         return options.frames && *options.frames > 0;
     }},
    {"--seconds",
     [](HostOptions& options, const std::string& value) {
         options.seconds = number<double>(value);
         return options.seconds && *options.seconds > 0;
     }},
    {"--screens",
     [](HostOptions& options, const std::string& value) {
         options.screens = value;
         return !value.empty();
     }},
    {"--writable",
     [](HostOptions& options, const std::string& value) {
         options.writable = value;
         return !value.empty();
     }},
    {"--tap", addTap},
    {"--key", addKey},
};

}  // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments, const ServerAddress& defaults) {
    HostOptions options;
    options.server = defaults;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 == arguments.size()) return {std::nullopt, option + " needs a value"};
        const std::string& value = arguments[i + 1];
        if (option == "--config") {
            if (std::string error = readConfig(options, value); !error.empty()) return {std::nullopt, error};
            continue;
        }
        const auto found = kOptions.find(option);
        if (found == kOptions.end()) return {std::nullopt, "unknown option " + option};
        if (!found->second(options, value)) return {std::nullopt, "bad value for " + option + ": " + value};
    }
    // ScriptedInputs stops at the first input not yet due, so it needs time order. The stable sort
    // keeps inputs of equal time in command line order.
    std::stable_sort(options.inputs.begin(), options.inputs.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.atSeconds < b.atSeconds; });
    return {options, {}};
}
