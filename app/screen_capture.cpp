/*
 * Saves numbered PNGs of networked screens as they leave the display. It finds the NetworkedLayer
 * in the running scene and compares it with the current one in Global: when they differ, the shown
 * screen is on its way out and is captured. atExit takes the shown screen without that comparison.
 */
#include "app/screen_capture.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "client/global.hpp"
#include "client/networked_layer.hpp"
#include "engine/director.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/scene.hpp"

namespace {

// Half size is plenty to look at.
constexpr float kOutputScale = 0.5f;

const NetworkedLayer* shownScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<const NetworkedLayer*>(child)) return screen;
    return nullptr;
}

std::string className(const NetworkedLayer& screen) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free; if it fails, the mangled
    // name serves.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : typeid(screen).name();
}

}  // namespace

ScreenCapture::ScreenCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ScreenCapture::captureOutgoing() {
    const NetworkedLayer* shown = shownScreen();
    // The current screen changes at once, the shown one with the next frame: this is the last.
    if (shown && shown != Global::getNetworkedLayer()) capture(*shown);
}

void ScreenCapture::atExit() {
    if (const NetworkedLayer* shown = shownScreen()) capture(*shown);
}

void ScreenCapture::capture(const NetworkedLayer& screen) {
    // The host asks twice per frame, so the same screen can come up again.
    if (&screen == lastTaken_) return;
    // Noted before saving, so a failed write is not retried.
    lastTaken_ = &screen;
    const auto file = folder_ / fmt::format("{:02}_{}.png", ++taken_, className(screen));
    if (!engine::saveScreenshot(file, {.outputScale = kOutputScale}))
        std::fprintf(stderr, "vantry: cannot write %s\n", file.c_str());
}
