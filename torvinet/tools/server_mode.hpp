#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvinet::tools {

// How a scripted server treats its clients: a well-behaved echo, or one fault each.
enum class server_mode {
    echo,              // echoes every application packet with its id and payload
    wrong_version,     // answers the version with the byte 2
    two_byte_version,  // answers the version with two bytes
    empty_key,         // offers an empty public key
    app_before_key,    // sends an application packet instead of its key
    ff_prefix,         // after each echo, a frame whose length begins with 0xFF
    huge_length,       // after each echo, a frame announcing 2^40 bytes
    drop_mid_frame,    // after each echo, half a frame, then it closes the connection
    byte_per_write,    // echoes, writing every byte of the echo separately
    silence,           // accepts and never writes
};

std::optional<server_mode> parse_server_mode(std::string_view name);
// The mode names, comma-separated, for usage texts.
std::string server_mode_names();

}  // namespace torvinet::tools
