// torvi-server [--port N] [--mode M]: a loopback server for trying clients against, well
// behaved or with one fault. Prints "port=N pin=HEX" first, then serves until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "torvinet/key_pin.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/log.hpp"
#include "torvinet/tools/scripted_server.hpp"

namespace {

volatile std::sig_atomic_t stopping = 0;

// A signal handler may do very little, so it only sets the flag; the main loop notices it and
// leaves through the normal destructors.
void stop(int) { stopping = 1; }

int usage() {
    std::fprintf(stderr, "usage: torvi-server [--port N] [--mode M]\nmodes: %s\n",
                 torvinet::tools::server_mode_names().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    torvinet::tools::script_settings settings;
    torvinet::tools::server_mode mode = torvinet::tools::server_mode::echo;
    // Options are taken in pairs of name and value. An unpaired last argument never enters the
    // loop and is caught by the parity check after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--port") {
            const long port = std::strtol(argv[i + 1], nullptr, 10);
            // 0 is accepted, and is also the default. The port printed later is asked from the
            // server, not copied from this option.
            if (port < 0 || port > 65535) return usage();
            settings.port = static_cast<std::uint16_t>(port);
        } else if (option == "--mode") {
            const auto parsed = torvinet::tools::parse_server_mode(argv[i + 1]);
            if (!parsed) return usage();
            mode = *parsed;
        } else {
            return usage();
        }
    }
    // Complete pairs plus the program name make an odd count: "--port 80" gives 3, while a lone
    // "--port" gives 2 and ends here.
    if (argc % 2 == 0) return usage();

    torvinet::set_log_hook([](torvinet::log_level, const std::string& text) {
        std::fprintf(stderr, "torvinet: %s\n", text.c_str());
    });
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    try {
        // Declared before the server that is given a reference to it, so the keys are destroyed
        // after the server.
        const torvinet::key_files keys;
        const auto server = torvinet::tools::make_scripted_server(mode, keys, settings);
        std::printf("port=%u pin=%s\n", static_cast<unsigned>(server->port()), torvinet::to_hex(keys.pin()).c_str());
        // Without the flush, a script reading this line through a pipe could wait for it while the
        // loop below runs on.
        std::fflush(stdout);
        while (stopping == 0) {
            server->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvi-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
