/*
 * Turns a flat list of names and values into checked options, stopping with a message at the first
 * pair it cannot accept. Options that are not given keep their defaults, and a name given twice
 * takes the later value.
 */
#include "soak/options.hpp"

#include <charconv>
#include <string_view>

namespace soak {

namespace {

// Succeeds only when the whole text was used: "12x" yields 12 but stops before the x, so it fails.
// A number too large for the type fails through `error`.
template <typename Number>
bool readNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

bool readBounded(const std::string& text, int low, int high, int& value) {
    // Reads into a local, so `value` is left alone when the number is out of range.
    int read = 0;
    if (!readNumber(text, read) || read < low || read > high) return false;
    value = read;
    return true;
}

}  // namespace

std::optional<Options> parseOptions(std::span<const std::string> args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        // Checked before the name is looked at, so a lone "50" is reported as needing a value.
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        bool ok = false;
        if (name == "--clients") {
            ok = readBounded(value, kMinClients, kMaxClients, options.clients);
        } else if (name == "--seconds") {
            ok = readBounded(value, kMinSeconds, kMaxSeconds, options.seconds);
        } else if (name == "--seed") {
            // Records that a seed was given, which its value cannot tell: 0 is both the default
            // and a valid seed.
            ok = options.seedGiven = readNumber(value, options.seed);
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}

std::string usage() {
    return "usage: vantry-soak [--clients " + std::to_string(kMinClients) + ".." + std::to_string(kMaxClients) +
           "] [--seconds " + std::to_string(kMinSeconds) + ".." + std::to_string(kMaxSeconds) +
           "] [--seed unsigned-64-bit]";
}

}  // namespace soak
