// vantry-testserver [--port N] [--script FILE] [--version X.Y.Z]
//
// The scripted game server for the demo and for trying the client by hand. Listens on
// 127.0.0.1 (port 0, the default, picks a free one), prints "port=N pin=HEX" as its first line,
// then answers from the script file (format: testkit/script_file.hpp; without one it answers
// only the version request). --version sets the version it answers with, over the script's.
// Serves until SIGINT or SIGTERM, or, when stdin is a pipe, until the pipe closes, so that a
// server started by a script goes away with it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/semver.hpp"
#include "testkit/script_file.hpp"
#include "testkit/scripted_server.hpp"
#include "torvinet/keys.hpp"
#include "torvinet/log.hpp"
#include "torvinet/socket_ops.hpp"

namespace {

struct Arguments {
    std::uint16_t port = 0;
    std::string scriptPath;
    std::optional<SemVer> version;
};

int usage() {
    std::fprintf(stderr, "usage: vantry-testserver [--port N] [--script FILE] [--version X.Y.Z]\n");
    return 2;
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    if (argc % 2 == 0) return std::nullopt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) return std::nullopt;
            arguments.port = static_cast<std::uint16_t>(port);
        } else if (option == "--script") {
            arguments.scriptPath = value;
        } else if (option == "--version") {
            const SemVer version = SemVer::from_string(value);
            if (version == SemVer{} && value != "0.0.0") return std::nullopt;
            arguments.version = version;
        } else {
            return std::nullopt;
        }
    }
    return arguments;
}

bool stdinIsPipe() {
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

// Blocks until SIGINT or SIGTERM arrives, or a watched stdin pipe closes. The signals must
// already be blocked in every thread.
void waitForTheEnd(const sigset_t& signals) {
    const torvinet::unique_fd signalled(::signalfd(-1, &signals, SFD_CLOEXEC));
    if (!signalled.valid()) torvinet::raise_transport_error();
    const bool watchStdin = stdinIsPipe();
    for (;;) {
        pollfd watched[2] = {{signalled.get(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(watched, watchStdin ? 2 : 1, -1) < 0) continue;
        if (watched[0].revents != 0) return;
        if (watched[1].revents == 0) continue;
        char skipped[256];
        if (::read(STDIN_FILENO, skipped, sizeof skipped) <= 0) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments) return usage();
    torvinet::set_log_hook([](torvinet::log_level, const std::string& text) {
        std::fprintf(stderr, "torvinet: %s\n", text.c_str());
    });
    // Blocked before the serving thread starts, so that only the signalfd ever sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        const testkit::Script script =
            arguments->scriptPath.empty() ? testkit::Script{} : testkit::loadScriptFile(arguments->scriptPath);
        const torvinet::key_files keys;
        testkit::ServerOptions options;
        options.port = arguments->port;
        options.keys = &keys;
        testkit::ScriptedServer server(script, options);
        if (arguments->version) server.setProtocolVersion(*arguments->version);
        std::printf("port=%u pin=%s\n", static_cast<unsigned>(server.port()), server.pinHex().c_str());
        std::fflush(stdout);
        server.start();
        waitForTheEnd(signals);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantry-testserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
