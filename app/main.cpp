// vantry: the game on the desktop, headless. It runs the engine on the real clock and the
// network service on a thread of its own, as the phone's activity and service would; the
// options (app/host_options.hpp) say where the server is, when to stop, what to tap and
// where to write the pictures of the screens.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/host_options.hpp"
#include "app/screen_capture.hpp"
#include "app/scripted_input.hpp"
#include "client/network.hpp"
#include "client/service_thread.hpp"
#include "engine/director.hpp"
#include "engine/services/file_utils.hpp"
#include "game/app_wiring.hpp"
#include "game/game_app.hpp"
#include "platform/desktop/desktop_platform.hpp"

namespace {

std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

// Everything the game writes goes there, the log from its first line on: the folder asked
// for, else the user's data folder the file utilities start with.
void useWritableFolder(const std::filesystem::path& folder) {
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!folder.empty()) files.setWritablePath(folder);
    platform::desktop::setCredentialFolder(files.writablePath());
}

bool timeIsUp(const HostOptions& options, long frames, double seconds) {
    return (options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds);
}

void run(const HostOptions& options) {
    using Clock = std::chrono::steady_clock;
    engine::Director& director = *engine::Director::getInstance();
    ScriptedInputs inputs(options.inputs);
    std::optional<ScreenCapture> capture;
    if (!options.screens.empty()) capture.emplace(options.screens);

    const auto start = Clock::now();
    const auto interval = std::chrono::duration<double>(GameApp::kFrameInterval);
    for (long frames = 0; !director.hasEnded() && !stopRequested; ++frames) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (timeIsUp(options, frames, seconds)) break;
        inputs.deliverDue(seconds);
        // A tap may have made another screen current: the frame would already show it.
        if (capture) capture->captureOutgoing();
        director.mainLoop();
        if (capture) capture->captureOutgoing();
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(interval * (frames + 1)));
    }
    if (capture && !director.hasEnded()) capture->atExit();
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc),
                                                  {Network::kConnStr, Network::kServerPort, Network::kServerPin});
    if (!parsed.options) {
        std::fprintf(stderr, "vantry: %s\n%s", parsed.error.c_str(), kHostUsage);
        return 2;
    }
    const HostOptions& options = *parsed.options;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    useWritableFolder(options.writable);
    engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
    useServer(options.server);

    GameApp app;
    app.configureGLContext();
    ServiceThread service;
    app.launch();
    run(options);
    service.stop();
    return 0;
}
