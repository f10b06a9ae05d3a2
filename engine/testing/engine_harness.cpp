/*
 * Drives the engine by hand so that a test decides when time passes and when input arrives.
 * Construction replaces the process-wide clock and director, so two harnesses must not be alive
 * together. Frames move the manual clock first and then run the main loop, while touches and keys
 * go straight to the event dispatcher without running a frame.
 */
#include "engine/testing/engine_harness.hpp"

#include "engine/scene.hpp"

#include <algorithm>
#include <cmath>

namespace engine::test {

EngineHarness::EngineHarness(const Size& frameSize) : clock_(std::make_shared<ManualClock>()) {
    // Installed before the reset, so time read from here on comes from the manual clock.
    Clock::install(clock_);
    Director::reset();
    View* view = View::create("test");
    view->setFrameSize(frameSize.width, frameSize.height);
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, ResolutionPolicy::ShowAll);
    director().setView(view);
}

EngineHarness::~EngineHarness() {
    Director::reset();
    Clock::install(nullptr);
}

Scene* EngineHarness::runScene(Node* content) {
    Scene* scene = Scene::create();
    if (content) scene->addChild(content);
    director().runWithScene(scene);
    return scene;
}

void EngineHarness::runFrame(std::int64_t nanos) {
    clock_->advanceNanos(nanos);
    director().mainLoop();
}

void EngineHarness::stepFrames(int count) {
    // An interval of 1/60 second rounds to 16,666,667 nanoseconds.
    const auto frame = std::llround(director().getAnimationInterval() * 1e9);
    for (int i = 0; i < count; ++i) runFrame(frame);
}

void EngineHarness::advance(double seconds) {
    const auto frame = std::llround(director().getAnimationInterval() * 1e9);
    // For 0.05 seconds at 60 frames a second the steps are 16,666,667 twice and then 16,666,666,
    // which add up to exactly 50,000,000. Zero or negative time runs no frame.
    for (auto left = std::llround(seconds * 1e9); left > 0; left -= frame) runFrame(std::min(left, frame));
}

void EngineHarness::touch(EventTouch::Phase phase, const Vec2& at, int touchId) {
    director().getEventDispatcher()->dispatchTouch(phase, touchId, at);
}

void EngineHarness::touchBegan(const Vec2& at, int touchId) {
    touch(EventTouch::Phase::Began, at, touchId);
}

void EngineHarness::touchMoved(const Vec2& to, int touchId) {
    touch(EventTouch::Phase::Moved, to, touchId);
}

void EngineHarness::touchEnded(const Vec2& at, int touchId) {
    touch(EventTouch::Phase::Ended, at, touchId);
}

void EngineHarness::touchCancelled(const Vec2& at, int touchId) {
    touch(EventTouch::Phase::Cancelled, at, touchId);
}

void EngineHarness::tap(const Vec2& at, int touchId) {
    // No frame runs between the two phases, so the clock stands still during a tap.
    touchBegan(at, touchId);
    touchEnded(at, touchId);
}

void EngineHarness::keyReleased(KeyCode key) {
    director().getEventDispatcher()->dispatchKeyReleased(key);
}

Node* EngineHarness::find(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findByName(name) : nullptr;
}

}  // namespace engine::test
