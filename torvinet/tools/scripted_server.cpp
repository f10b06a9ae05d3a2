/*
 * Picks the server for a mode: fixed bytes for faults in the opening exchange, or a working echo
 * server with an optional fault around each echo. The caller owns the result. Each mode uses the
 * port, but only the echo modes use the keys.
 */
#include "torvinet/tools/scripted_server.hpp"

#include "torvinet/tools/canned_server.hpp"
#include "torvinet/tools/echo_server.hpp"

namespace torvinet::tools {

namespace {

using bytes = std::vector<std::uint8_t>;

}  // namespace

std::unique_ptr<scripted_server> make_scripted_server(server_mode mode, const key_files& keys,
                                                      script_settings settings) {
    // Canned answers start with 01 01 01 where the version is accepted before the fault.
    switch (mode) {
        case server_mode::wrong_version: return std::make_unique<canned_server>(settings.port, bytes{0x01, 0x01, 0x02});
        case server_mode::two_byte_version:
            return std::make_unique<canned_server>(settings.port, bytes{0x01, 0x02, 0x01, 0x01});
        case server_mode::empty_key:
            return std::make_unique<canned_server>(settings.port, bytes{0x01, 0x01, 0x01, 0x02, 0x01, 0x00});
        case server_mode::app_before_key:
            return std::make_unique<canned_server>(settings.port, bytes{0x01, 0x01, 0x01, 0x07, 0x00});
        // An empty answer makes canned_server skip its write, so the client waits for a reply that
        // doesn't come.
        case server_mode::silence: return std::make_unique<canned_server>(settings.port, bytes{});
        case server_mode::ff_prefix:
            // As a len_t, FF is the marker that carries no count and leaves the reader's value
            // unchanged.
            return std::make_unique<echo_server>(keys, settings, echo_fault{{0x07, 0xFF}});
        case server_mode::huge_length:
            // Read as a len_t, the nine bytes from FE on give 2^40, with no payload behind them.
            return std::make_unique<echo_server>(
                keys, settings, echo_fault{{0x07, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}});
        case server_mode::drop_mid_frame:
            // Read as a len_t, 0A announces ten bytes, but two follow before the close.
            return std::make_unique<echo_server>(keys, settings, echo_fault{{0x07, 0x0A, 0x01, 0x02}, true});
        case server_mode::byte_per_write:
            return std::make_unique<echo_server>(keys, settings, echo_fault{{}, false, true});
        case server_mode::echo: break;
    }
    // Plain echo arrives here with a default echo_fault: no tail, no close, whole writes.
    return std::make_unique<echo_server>(keys, settings);
}

}  // namespace torvinet::tools
