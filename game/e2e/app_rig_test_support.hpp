#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/global.hpp"
#include "client/network.hpp"
#include "client/network_service.hpp"
#include "client/network_time_source.hpp"
#include "client/networked_layer.hpp"
#include "engine/scene.hpp"
#include "engine/services/audio_engine.hpp"
#include "engine/services/file_utils.hpp"
#include "engine/services/main_thread_queue.hpp"
#include "engine/services/temp_dir_test_support.hpp"
#include "engine/services/texture_cache.hpp"
#include "engine/testing/engine_harness.hpp"
#include "engine/widgets/label.hpp"
#include "foundation/setting.hpp"
#include "foundation/log_capture_test_support.hpp"
#include "game/app_wiring.hpp"
#include "game/game_app.hpp"
#include "platform/desktop/desktop_platform.hpp"
#include "platform/plugins/desktop_plugins.hpp"
#include "testkit/loopback_session_test_support.hpp"
#include "testkit/scripted_server.hpp"
#include "torvinet/tools/poll_until.hpp"

// The application as a device runs it, on the engine's manual clock, against a scripted game
// server on loopback that the test polls. Unless a test starts the real service thread, the
// test thread takes the network service's part, through the same poll.
class AppRig {
public:
    explicit AppRig(const engine::Size& frame = GameApp::kDesignSize)
        : engine(frame), server({}, testkit::ServerOptions{.clock = engineTimeSource()}) {
        Setting::ud().open(dir / "store.kv");
        engine::FileUtils::instance().setResourceRoot(VANTRY_ASSET_ROOT);
        platform::desktop::reset();
        platform::desktop::setCredentialFolder(dir.path());
        platform::plugins::desktop::reset();
        engine::MainThreadQueue::instance().drain();
        engine::AudioEngine::instance().reset();
        Global::reset();
    }
    ~AppRig() {
        Global::reset();
        Global::net->stop();
        Setting::setPlatform({});
        engine::FileUtils::instance().setResourceRoot(savedRoot_);
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }
    AppRig(const AppRig&) = delete;
    AppRig& operator=(const AppRig&) = delete;

    // One step each of the server, the network service and the engine.
    void pump() { session_.pump(); }
    template <class Done>
    bool pumpUntil(Done done) {
        return session_.pumpUntil(done);
    }
    // Until a screen of the type is the one on show; null when none comes.
    template <class Screen>
    Screen* waitFor() {
        Screen* found = nullptr;
        pumpUntil([&] { return (found = dynamic_cast<Screen*>(shown())) != nullptr; });
        return found;
    }
    // Time passes with the engine's frames stopped, as in the background: the server and the
    // network service go on polling in steps short enough for the heartbeats.
    void passTimeInBackground(double seconds) {
        constexpr double kStep = 1.0;
        for (double passed = 0; passed < seconds; passed += kStep) {
            engine.clock().advance(kStep);
            server.poll();
            processNetworkService(*Global::net);
        }
    }

    // The screen on the running scene.
    NetworkedLayer* shown() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<NetworkedLayer*>(child)) return screen;
        return nullptr;
    }
    bool logged(const std::string& line) const { return log.text().find(line) != std::string::npos; }

    engine::test::EngineHarness engine;
    engine::testing::TempDir dir;
    LogCapture log;
    testkit::ScriptedServer server;
    GameApp app;

private:
    std::filesystem::path savedRoot_ = engine::FileUtils::instance().resourceRoot();
    std::vector<std::string> savedPaths_ = engine::FileUtils::instance().searchPaths();
    testkit::LoopbackSession session_{engine, net_impl, [this] { server.poll(); }, server.port(), server.pin()};
};

// The texts of the node's labels, in child order.
inline std::vector<std::string> labelTexts(const engine::Node& node) {
    std::vector<std::string> texts;
    for (engine::Node* child : node.getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// The node's label showing the text, or null.
inline engine::Label* labelShowing(const engine::Node& node, const std::string& text) {
    for (engine::Node* child : node.getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
    return nullptr;
}
