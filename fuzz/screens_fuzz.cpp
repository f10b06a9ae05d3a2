// The game on the desktop platform with one screen current, fed what a hostile server sends:
// packets of any id and payload, with time passing between them. A screen may open others
// through the route table or by itself; they all get the rest of the packets.
//
// Input: byte 0 picks the screen (modulo the number of screens), then records of
//     step (1 byte), id (1 byte), payload length (2 bytes, big-endian), payload
// where the step's top five bits pick how far the clock jumps before the packet arrives and its
// low three bits how many frames run after the jump; one frame runs after each packet. A record
// cut short by the end of the input carries what is left.
//
// Every route entry that a folder has registered is fuzzed with its arguments value-initialised,
// so a screen joins by being registered in its folder's routes; screens without a route entry
// are in kUnroutedScreens. See fuzz/README.md.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <spdlog/sinks/null_sink.h>

#include "client/global.hpp"
#include "client/networked_layer.hpp"
#include "contest/game_screen.hpp"
#include "contest/game_screen_h2h.hpp"
#include "contest/game_screen_tutorial.hpp"
#include "contest/matchmaking.hpp"
#include "contest/results.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/http_client.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "engine/testing/engine_harness.hpp"
#include "foundation/log.hpp"
#include "foundation/setting.hpp"
#include "foundation/tex.hpp"
#include "game/app_wiring.hpp"
#include "platform/credential_storage.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "platform/platform_helper.hpp"
#include "platform/plugins/desktop_plugins.hpp"
#include "shell/create_account.hpp"
#include "shell/giveaway.hpp"
#include "shell/login.hpp"
#include "shell/startup.hpp"
#include "social/tournament_leaderboard.hpp"
#include "social/tournament_rewards.hpp"
#include "torvinet/packet.hpp"

namespace {

struct FuzzedScreen {
    std::string name;
    std::function<NetworkedLayer*()> create;
};

// The screens that no route entry opens: the shell's own, the contest's, which the lineup
// and each other hand over to, and the tournament's standings and prize table. A screen that
// needs a call after create gets a row whose function makes it and makes that call.
const FuzzedScreen kUnroutedScreens[] = {
    {"Startup", [] { return Startup::create(); }},
    {"Login", [] { return Login::create(); }},
    {"CreateAccount", [] { return CreateAccount::create(); }},
    {"Giveaway", [] { return Giveaway::create(); }},
    {"Matchmaking", [] { return Matchmaking::create({}, {}, {}, {}); }},
    {"GameScreen", [] { Game game; return GameScreen::create(game); }},
    {"GameScreenH2H", [] { return GameScreenH2H::create({}, {}, false, 0); }},
    {"GameScreenTutorial", [] { return GameScreenTutorial::create({}, {}); }},
    {"Results", [] { return Results::create(Sport::NBA); }},
    {"TournamentLeaderboard", [] { return TournamentLeaderboard::create({}, 0); }},
    {"TournamentRewards", [] { return TournamentRewards::create({}, 0, 0); }},
};

template <class... Args>
NetworkedLayer* createWithDefaults(const ScreenRoute<Args...>& route) {
    return route.create(std::decay_t<Args>{}...);
}

// The screen of the route entry at that place in ScreenRoutes::forEachScreen, as registered in
// Global::routes.
NetworkedLayer* createRouteScreen(std::size_t place) {
    NetworkedLayer* screen = nullptr;
    std::size_t at = 0;
    Global::routes.forEachScreen([&](const auto& route) {
        if (at++ == place) screen = createWithDefaults(route);
    });
    return screen;
}

// The screens without a route entry, then every route entry the game registers, in table order.
std::vector<FuzzedScreen> fuzzedScreens() {
    std::vector<FuzzedScreen> screens(std::begin(kUnroutedScreens), std::end(kUnroutedScreens));
    ScreenRoutes registered;
    registerScreenRoutes(registered);
    std::size_t place = 0;
    registered.forEachScreen([&](const auto& route) {
        if (route) screens.push_back({std::string(route.screenName()), [place] { return createRouteScreen(place); }});
        ++place;
    });
    return screens;
}

const std::vector<FuzzedScreen>& screens() {
    static const std::vector<FuzzedScreen> all = fuzzedScreens();
    return all;
}

// How far the clock jumps before a packet, in seconds: from nothing through a stalled frame to
// days and a year. A jump longer than kLongestFrame is a stay in the background, after which
// the engine starts again with a zero frame time, as the launch's foreground step leaves it.
constexpr std::array<double, 32> kJumps = {
    0,   0,    0,    0,    0.016, 0.05,  0.1,   0.25,  0.5,    1,      2,      3,       5,       10,      20,       30,
    60,  120,  300,  600,  1800,  3600,  7200,  14400, 43200,  86400,  172800, 604800,  1209600, 2592000, 15552000, 31536000,
};
constexpr double kLongestFrame = 5;

engine::testing::TempDir& folder() {
    static engine::testing::TempDir dir;
    return dir;
}

// A process as the launch leaves it, once per input: a fresh engine on a manual clock and a
// silent audio engine, no stored settings or token, the desktop platform and plugins as at
// start and every folder's screens behind the route entries. Only the caches of pictures and fonts carry
// over from one input to the next.
class Session {
public:
    Session() {
        std::filesystem::remove(folder() / "store.kv");
        Setting::ud().open(folder() / "store.kv");
        platform::desktop::reset();
        std::filesystem::remove(folder() / "token");
        platform::desktop::setCredentialFolder(folder().path());
        Setting::setPlatform(
            {&CredentialStorage::getToken, &CredentialStorage::setToken, &PlatformHelper::getBundleVersion});
        platform::plugins::desktop::reset();
        engine::AudioEngine::instance().reset();
        Global::reset();
        registerScreenRoutes(Global::routes);
    }
    ~Session() {
        // What the platform posted for the last frame runs while its screens are alive.
        for (int round = 0; round < 4 && engine::MainThreadQueue::instance().pendingCount() > 0; ++round)
            engine::MainThreadQueue::instance().drain();
        Global::reset();
        Setting::setPlatform({});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool start(NetworkedLayer* screen) {
        if (!screen) return false;
        Global::getInstance();
        Global::setNetworkedLayer(screen);
        engine.runScene(screen);
        return true;
    }

    void pass(std::uint8_t step) {
        const double jump = kJumps[step >> 3];
        if (jump > kLongestFrame) {
            engine.director().stopAnimation();
            engine.clock().advance(jump);
            engine.director().startAnimation();
        } else {
            engine.clock().advance(jump);
        }
        engine.stepFrames(step & 7);
    }

    void deliver(torvinet::packet packet) {
        Global::processPackets({std::move(packet)});
        engine.stepFrames(1);
    }

private:
    engine::test::EngineHarness engine;
};

// Reads records until the input ends.
class Records {
public:
    Records(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}

    bool next(std::uint8_t& step, torvinet::packet& packet) {
        if (end - at < 2) return false;
        step = *at++;
        packet.id = *at++;
        std::size_t length = 0;
        for (int i = 0; i < 2 && at < end; ++i) length = length << 8 | *at++;
        const std::size_t taken = std::min<std::size_t>(length, end - at);
        packet.bytes.assign(at, at + taken);
        packet.readPos = 0;
        at += taken;
        return true;
    }

private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
    engine::FileUtils::instance().setSearchPaths({"res/HD"});
    engine::FileUtils::instance().setWritablePath(folder().path().string());
    // Every line is still formatted, so what a log call does with server values is fuzzed too.
    for (spdlog::logger* log : {&gameLog(), spdlog::default_logger_raw()}) {
        log->sinks().assign({std::make_shared<spdlog::sinks::null_sink_mt>()});
        log->set_level(spdlog::level::trace);
    }
    // The launch's own preload; the sheet stays cached like the pictures.
    Tex::preloadSpritesheets(Sport::NBA);
    // Profile pictures and analytics would go out to the internet: requests are dropped.
    engine::HttpClient::instance().shutdown();
    std::string names;
    for (const FuzzedScreen& screen : screens()) names += " " + screen.name;
    std::fprintf(stderr, "screens_fuzz: %zu screens:%s\n", screens().size(), names.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Session session;
    if (!session.start(screens()[data[0] % screens().size()].create())) return 0;
    Records records(data + 1, size - 1);
    std::uint8_t step = 0;
    torvinet::packet packet;
    while (records.next(step, packet)) {
        session.pass(step);
        session.deliver(std::move(packet));
        packet = {};
    }
    return 0;
}
